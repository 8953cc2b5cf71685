// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// The window after start-up: every control's place on the grid in pixels, captions on the
// widgets, colours, visibility, stacking, the window's own size and the tab order. The panel's
// own part in twips is tested on the fake controls (tests/panel).

#include "grid_places.h"
#include "gui_fixture.h"
#include "panel_layout.h"
#include "try_wait.h"

#include <QRegularExpression>
#include <QWindow>

using namespace lorvane;
using namespace lorvane::test;

namespace {

// "BTN(2)", "Picture1", ... as the user's window holds them.
QWidget* Named(Form1Window& w, const QString& name)
{
    static const QRegularExpression indexed(R"(^(\w+)\((\d+)\)$)");
    const auto m = indexed.match(name);
    if (m.hasMatch()) {
        const QString kind = m.captured(1);
        const int i = m.captured(2).toInt();
        if (kind == "BTN")
            return w.BTN(i);
        if (kind == "TXT")
            return w.TXT(i);
        if (kind == "LBL")
            return w.LBL(i);
        if (kind == "OPT")
            return w.OPT(i);
        if (kind == "chk")
            return w.chk(i);
        if (kind == "vsb")
            return w.vsb(i);
    }
    if (name == "Picture1")
        return w.Picture1();
    if (name == "ZoomVSB")
        return w.ZoomVSB();
    if (name == "VScroll3")
        return w.VScroll3();
    if (name == "LinePermitCHK")
        return w.LinePermitCHK();
    if (name == "ImaginaryPermitCHK")
        return w.ImaginaryPermitCHK();
    qFatal("no control %s", qPrintable(name));
}

} // namespace

class WindowLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void gridUnitsFollowTheReportedWindowSize();
    void windowSizeIsFixed();
    void selectorButtonRestoresAChangedSize();
    void maximiseRequestIsUndone();
    void controlPlaces_data();
    void controlPlaces();
    void captionsAfterStartUp_data();
    void captionsAfterStartUp();
    void hiddenControlsStayHidden();
    void labelsAreOpaqueCentredAndBeneathEveryControl();
    void everyCaptionFitsItsLabel();
    void scrollBarRanges();
    void tabOrderAndFocusAtOpen();
};

void WindowLayoutTest::gridUnitsFollowTheReportedWindowSize()
{
    Gui gui;
    Form1Window& w = gui.w();
    QCOMPARE(w.windowTitle(), QString("Lorvane001"));
    QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));

    // Outer size, frame included, to the nearest pixel of 12800 × 8000 twips.
    const TwipsScale& s = w.Scale();
    QCOMPARE(w.frameGeometry().width(), s.PixelsX(12800));
    QCOMPARE(w.frameGeometry().height(), s.PixelsY(8000));

    const PlotState& st = w.State();
    QCOMPARE(st.PlotSide, RoundInt16(w.OuterHeight() - 500));
    QCOMPARE(st.ColUnit, RoundInt16(w.OuterWidth() / 60));
    QCOMPARE(st.RowUnit, RoundInt16(st.PlotSide / 30.0));
    QCOMPARE(st.ColUnit, std::int16_t{213});
    QCOMPARE(st.RowUnit, std::int16_t{250});

    // The picture is square, at the top-left corner, beside the panel.
    QCOMPARE(w.Picture1()->geometry(), s.Pixels(0, 0, st.PlotSide, st.PlotSide));
    QCOMPARE(w.Picture1()->Width(), static_cast<float>(st.PlotSide));
    QCOMPARE(w.ZoomVSB()->geometry().left(), w.Picture1()->geometry().right() + 1);
}

void WindowLayoutTest::windowSizeIsFixed()
{
    Gui gui;
    Form1Window& w = gui.w();
    const QSize outer = w.frameGeometry().size();
    const QSize client = w.size();
    const QRect button = w.BTN(2)->geometry();
    // Minimum = maximum: what tells a window manager to offer neither resizing nor maximising.
    QCOMPARE(w.minimumSize(), client);
    QCOMPARE(w.maximumSize(), client);
    QCOMPARE(w.windowHandle()->minimumSize(), client);
    QCOMPARE(w.windowHandle()->maximumSize(), client);

    w.resize(600, 400);
    QVERIFY(DeliverPosted()); // and the window system's answer
    QCOMPARE(w.size(), client);
    QCOMPARE(w.frameGeometry().size(), outer);

    // A selector button asks for the outer size again: nothing moves.
    gui.Click(w.BTN(0));
    QCOMPARE(w.frameGeometry().size(), outer);
    QCOMPARE(w.BTN(2)->geometry(), button);
}

void WindowLayoutTest::selectorButtonRestoresAChangedSize()
{
    Gui gui;
    Form1Window& w = gui.w();
    const QSize outer = w.frameGeometry().size();
    const QSize client = w.size();
    const QRect bar = w.vsb(1)->geometry();
    const PlotState& st = w.State();
    const std::int16_t plotSide = st.PlotSide;

    if (QGuiApplication::platformName() == "wayland")
        QSKIP("Qt's Wayland window holds its size limits itself");
    // Past the widget's limits, as a window manager that ignores them does.
    w.windowHandle()->resize(600, 400);
    LORVANE_TRY_COMPARE(w.size(), QSize(600, 400), 5000);
    // Nothing follows a changed size.
    QCOMPARE(w.vsb(1)->geometry(), bar);
    QCOMPARE(st.PlotSide, plotSide);

    // The limits are unchanged, yet the window is asked for its size, and laid out from it.
    gui.Click(w.BTN(0));
    QCOMPARE(w.size(), client);
    QCOMPARE(w.frameGeometry().size(), outer);
    QCOMPARE(w.windowHandle()->size(), client);
    QCOMPARE(st.PlotSide, plotSide);
    QCOMPARE(st.ColUnit, std::int16_t{213});
    QCOMPARE(st.RowUnit, std::int16_t{250});
    QCOMPARE(w.vsb(1)->geometry(), bar);
    QCOMPARE(w.Picture1()->geometry(), w.Scale().Pixels(0, 0, plotSide, plotSide));
}

void WindowLayoutTest::maximiseRequestIsUndone()
{
    // Weston ends the connection of a client that stays at its fixed size in the maximised state
    // it configured; the program runs through XWayland there unless the platform is forced.
    if (QGuiApplication::platformName() == "wayland")
        QSKIP("native Weston drops a fixed-size window that is asked to maximise");
    Gui gui;
    Form1Window& w = gui.w();
    const QRect outer = w.frameGeometry();
    const QRect bar = w.vsb(1)->geometry();
    // What a title bar's maximise button asks for, where the window's flags cannot remove it.
    w.windowHandle()->setWindowStates(Qt::WindowMaximized);
    LORVANE_TRY_VERIFY(!(w.windowHandle()->windowStates() & Qt::WindowMaximized), 5000);
    QVERIFY(!(w.windowState() & Qt::WindowMaximized));
    LORVANE_TRY_COMPARE(w.frameGeometry(), outer, 5000);
    QCOMPARE(w.vsb(1)->geometry(), bar);
}

void WindowLayoutTest::controlPlaces_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");

    // The hidden controls are checked as hidden by hiddenControls.
    for (const GridPlace& p : GridPlaces)
        if (p.visible)
            QTest::newRow(p.control)
                << QString(p.control) << p.column << p.row << p.width << p.height;
}

void WindowLayoutTest::controlPlaces()
{
    QFETCH(QString, control);
    QFETCH(int, column);
    QFETCH(int, row);
    QFETCH(int, width);
    QFETCH(int, height);

    Gui gui;
    const PlotState& st = gui.w().State();
    const auto twips = [](int v) { return static_cast<std::int16_t>(v); };
    const QRect expected =
        gui.w().Scale().Pixels(twips(st.PlotSide + column * st.ColUnit), twips(row * st.RowUnit),
                               twips(width * st.ColUnit), twips(height * st.RowUnit));
    QWidget* widget = Named(gui.w(), control);
    QCOMPARE(widget->geometry(), expected);
    QVERIFY(widget->isVisible());
}

void WindowLayoutTest::captionsAfterStartUp_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("caption");
    const auto add = [](const char* name, const char* caption) {
        QTest::newRow(name) << QString(name) << QString(caption);
    };
    // One of each kind of widget, an access key and a formula among them: every caption the
    // panel gives is in its own table on the fake controls.
    add("BTN(2)", "go oval/twin &o");
    add("LBL(3)", "--------------------------");
    add("LBL(14)", "(x^2+y^2)^2-2f^2(x^2-y^2)+f^4-a^2=0");
    add("OPT(5)", "orange");
    add("LinePermitCHK", "GraphLinePermission");
    add("chk(0)", "");
}

void WindowLayoutTest::captionsAfterStartUp()
{
    QFETCH(QString, control);
    QFETCH(QString, caption);
    Gui gui;
    QWidget* widget = Named(gui.w(), control);
    QString text;
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        text = button->text();
    else if (auto* label = qobject_cast<QLabel*>(widget))
        text = label->text();
    QCOMPARE(text, caption);
    QCOMPARE(gui.w().LBL(3)->text().size(), 26);
}

void WindowLayoutTest::hiddenControlsStayHidden()
{
    Gui gui;
    const QStringList hidden{"VScroll3", "BTN(8)", "BTN(9)", "TXT(2)", "TXT(3)",  "TXT(6)",
                             "chk(2)",   "chk(3)", "LBL(8)", "LBL(9)", "LBL(17)", "LBL(18)"};
    for (const QString& name : hidden)
        QVERIFY2(!Named(gui.w(), name)->isVisible(), qPrintable(name));

    // A re-run of the layout (a selector button) leaves them hidden.
    gui.Click(gui.w().BTN(0));
    QCOMPARE(gui.w().BTN(0)->text(), QString("-"));
    for (const QString& name : hidden)
        QVERIFY2(!Named(gui.w(), name)->isVisible(), qPrintable(name));
}

void WindowLayoutTest::labelsAreOpaqueCentredAndBeneathEveryControl()
{
    Gui gui;
    Form1Window& w = gui.w();
    for (int i = 0; i <= 20; ++i) {
        QLabel* label = w.LBL(i);
        const QColor expected = i == 10 ? QColor(255, 255, 255) : QColor(255, 128, 128);
        QCOMPARE(label->palette().color(QPalette::Window), expected);
        QVERIFY(label->autoFillBackground());
        QCOMPARE(label->alignment(), Qt::AlignCenter);
        QCOMPARE(label->font().pointSize(), 12);
    }
    for (int i : {0, 1, 4, 5})
        QCOMPARE(w.TXT(i)->alignment(), Qt::AlignCenter);

    // Children are stacked bottom to top: every label below every other control.
    const QObjectList children = w.children();
    qsizetype lastLabel = -1;
    qsizetype firstOther = children.size();
    for (qsizetype i = 0; i < children.size(); ++i) {
        if (!children[i]->isWidgetType())
            continue;
        if (qobject_cast<QLabel*>(children[i]) != nullptr)
            lastLabel = i;
        else
            firstOther = std::min(firstOther, i);
    }
    QVERIFY(lastLabel < firstOther);

    // So the go button of the oval covers LBL(16), which shares its place, completely.
    QCOMPARE(w.LBL(16)->geometry(), w.BTN(11)->geometry());
    QCOMPARE(w.childAt(w.LBL(16)->geometry().center()), w.BTN(11));
    QCOMPARE(w.childAt(w.LBL(2)->geometry().center()), w.LBL(2));
}

// The formulas are wider than their labels at 12 points; they are drawn narrower, not cut.
void WindowLayoutTest::everyCaptionFitsItsLabel()
{
    Gui gui;
    Form1Window& w = gui.w();
    gui.Type(0, "2");
    gui.Type(1, "1.5");
    gui.Click(w.BTN(2)); // numbers in the conic's labels too
    for (int i = 0; i <= 20; ++i) {
        auto* label = static_cast<PanelLabel*>(w.LBL(i));
        if (!label->isVisibleTo(&w))
            continue;
        const int room = label->contentsRect().width() - 2 * label->margin();
        const double width = QFontMetricsF(label->font(), label).horizontalAdvance(label->text());
        // Narrowed, but not to the floor of one half, where a caption would be cut.
        QVERIFY2(label->CaptionScale() > 0.5, qPrintable(label->text()));
        QVERIFY2(label->CaptionScale() * width <= room + 1e-9, qPrintable(label->text()));
        QCOMPARE(label->font().pointSize(), 12);
    }
    QVERIFY(static_cast<PanelLabel*>(w.LBL(14))->CaptionScale() < 1.0);
    QCOMPARE(static_cast<PanelLabel*>(w.LBL(0))->CaptionScale(), 1.0); // short captions untouched
}

void WindowLayoutTest::scrollBarRanges()
{
    Gui gui;
    for (QScrollBar* bar :
         {static_cast<QScrollBar*>(gui.w().ZoomVSB()), static_cast<QScrollBar*>(gui.w().vsb(0)),
          static_cast<QScrollBar*>(gui.w().vsb(1))}) {
        QCOMPARE(bar->orientation(), Qt::Vertical);
        QCOMPARE(bar->minimum(), -100);
        QCOMPARE(bar->maximum(), 100);
        QCOMPARE(bar->singleStep(), 1);
        QCOMPARE(bar->pageStep(), 1);
        QCOMPARE(bar->value(), 0);
    }
}

void WindowLayoutTest::tabOrderAndFocusAtOpen()
{
    Gui gui;
    Form1Window& w = gui.w();
    QCOMPARE(QApplication::focusWidget(), w.TXT(0));

    // The option group is one stop, on its selected button.
    const std::vector<QWidget*> expected{
        w.TXT(0), w.TXT(1),  w.BTN(0),  w.BTN(1),          w.BTN(3),     w.BTN(2),
        w.BTN(4), w.BTN(5),  w.BTN(6),  w.OPT(6),          w.Picture1(), w.BTN(7),
        w.TXT(4), w.TXT(5),  w.BTN(10), w.LinePermitCHK(), w.ZoomVSB(),  w.vsb(0),
        w.vsb(1), w.BTN(11), w.chk(0),  w.chk(1),          w.chk(4),     w.ImaginaryPermitCHK(),
        w.TXT(0)};
    for (std::size_t i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY2(QApplication::focusWidget() == expected[i],
                 qPrintable(QString("stop %1 is %2 %3")
                                .arg(i)
                                .arg(QApplication::focusWidget()->metaObject()->className())
                                .arg(QApplication::focusWidget()->property("text").toString())));
    }
}

QTEST_MAIN(WindowLayoutTest)
#include "window_layout_test.moc"
