// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// What a user sees of the focus and of each control's boundary, on the window's own pixels,
// under the palette and the scale this run was started with. Contrast is WCAG 2's, worked here:
// relative luminance L = 0.2126 R + 0.7152 G + 0.0722 B of the linearised channels, and
// (L1 + 0.05) / (L2 + 0.05) with L1 the lighter.
#include "gui_fixture.h"
#include "try_wait.h"

#include <QCheckBox>
#include <QPainter>
#include <QRadioButton>
#include <QStyleFactory>
#include <QStyleOptionButton>

#include <algorithm>
#include <cmath>
#include <memory>

namespace lorvane::test {

namespace {

double Channel(int v)
{
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Lum(QRgb p)
{
    return 0.2126 * Channel(qRed(p)) + 0.7152 * Channel(qGreen(p)) + 0.0722 * Channel(qBlue(p));
}

double Ratio(QRgb a, QRgb b)
{
    const double la = Lum(a);
    const double lb = Lum(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QImage Shot(QWidget* w)
{
    QCoreApplication::processEvents();
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

struct Change {
    QRect box;         // the pixels changed 3 : 1 or more, bounded
    int pixels = 0;    // how many
    int leftRun = 0;   // changed pixels in a row from the box's left, on its middle row
    int topRun = 0;    // and from its top, the deepest of two columns
    double median = 0; // the middle of the changed pixels' contrasts, before against after
};

Change Compare(const QImage& before, const QImage& after)
{
    Change c;
    std::vector<bool> changed(static_cast<std::size_t>(before.width() * before.height()));
    std::vector<double> ratios;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (const double r = Ratio(before.pixel(x, y), after.pixel(x, y)); r >= 3.0) {
                changed[static_cast<std::size_t>(y) * before.width() + x] = true;
                c.box |= QRect(x, y, 1, 1);
                ++c.pixels;
                ratios.push_back(r);
            }
    if (c.box.isEmpty())
        return c;
    const auto middle = ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 2);
    std::nth_element(ratios.begin(), middle, ratios.end());
    c.median = *middle;
    const auto at = [&](int x, int y) {
        return changed[static_cast<std::size_t>(y) * before.width() + x];
    };
    const int midY = c.box.center().y();
    for (int x = c.box.left(); x <= c.box.right() && at(x, midY); ++x)
        ++c.leftRun;
    // Left of a centred caption, on a band that runs along the whole top.
    // On the middle column, and left of a centred caption on a band along the whole top.
    for (const int x : {c.box.center().x(), c.box.left() + std::max(c.box.width() / 4, 5)}) {
        int run = 0;
        for (int y = c.box.top(); y <= c.box.bottom() && at(x, y); ++y)
            ++run;
        c.topRun = std::max(c.topRun, run);
    }
    return c;
}

// The most contrasting against `panel` of `columns` device pixels from (left, y) rightwards.
double Strongest(const QImage& shot, int left, int y, int columns, QRgb panel)
{
    double best = 0;
    for (int x = left; x < left + columns; ++x)
        best = std::max(best, Ratio(shot.pixel(x, y), panel));
    return best;
}

QString Palette()
{
    const QString style = qEnvironmentVariable("QT_STYLE_OVERRIDE");
    return style.isEmpty() ? QStringLiteral("light") : style;
}

} // namespace

class FocusContrastTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { gui_ = std::make_unique<Gui>(); }
    void cleanupTestCase() { gui_.reset(); }

    void focusShows_data();
    void focusShows();
    void boundaries_data();
    void boundaries();

private:
    QWidget* Control(const QString& name) const;
    std::unique_ptr<Gui> gui_;
};

QWidget* FocusContrastTest::Control(const QString& name) const
{
    Form1Window& w = gui_->w();
    if (name == "text box")
        return w.TXT(0);
    if (name == "readout")
        return w.TXT(4);
    if (name == "button")
        return w.BTN(2);
    if (name == "sign button")
        return w.BTN(0);
    if (name == "option")
        return w.OPT(0);
    if (name == "selected option")
        return w.OPT(6);
    if (name == "check box")
        return w.findChildren<QCheckBox*>().front();
    if (name == "picture")
        return w.Picture1();
    if (name == "zoom bar")
        return w.ZoomVSB();
    if (name == "a bar")
        return w.vsb(0);
    return w.vsb(1);
}

void FocusContrastTest::focusShows_data()
{
    QTest::addColumn<QString>("control");
    for (const char* name :
         {"text box", "readout", "button", "sign button", "option", "selected option", "check box",
          "picture", "zoom bar", "a bar", "f bar"})
        QTest::newRow(name) << QString(name);
}

// Taking the focus changes, by 3 : 1 or more, a band at least 2 logical pixels deep along the
// edges of what changes, and nothing outside the control.
void FocusContrastTest::focusShows()
{
    QFETCH(QString, control);
    QWidget* widget = Control(control);
    Form1Window& w = gui_->w();
    QWidget* away = widget == w.TXT(5) ? static_cast<QWidget*>(w.TXT(1)) : w.TXT(5);
    away->setFocus(Qt::OtherFocusReason);
    LORVANE_TRY_VERIFY(away->hasFocus(), 5000);
    const QImage before = Shot(widget);
    const QImage windowBefore = Shot(&w);
    widget->setFocus(Qt::OtherFocusReason);
    LORVANE_TRY_VERIFY(widget->hasFocus(), 5000);
    const QImage after = Shot(widget);
    const QImage windowAfter = Shot(&w);
    const double ratio = widget->devicePixelRatioF();
    const Change c = Compare(before, after);
    // 2 logical pixels in whole device pixels; a round band at a fractional scale may lose one
    // to the pixel grid at its top.
    const bool round = qobject_cast<QRadioButton*>(widget) != nullptr;
    const int depth =
        static_cast<int>(std::floor(2 * ratio)) - (round && ratio != std::floor(ratio) ? 1 : 0);
    qInfo("%s %s x%.2f: focus %d px changed, median %.2f : 1, box %dx%d of %dx%d, depth %d/%d "
          "(need %d)",
          qPrintable(Palette()), qPrintable(control), ratio, c.pixels, c.median, c.box.width(),
          c.box.height(), before.width(), before.height(), c.leftRun, c.topRun, depth);
    QVERIFY2(c.pixels > 0, "no pixel changes with the focus");
    QVERIFY(c.leftRun >= depth);
    QVERIFY(c.topRun >= depth);
    // A ring round the changed box, 2 logical pixels deep: most of its area changes (not a
    // rounded corner's pixels); a round one's is pi / 4 of a square one's.
    const double ring = (round ? M_PI / 4 : 1.0) *
                        (2.0 * depth * (c.box.width() + c.box.height()) - 4.0 * depth * depth);
    // A selected option's dot, dark already, takes part of a round band.
    auto* option = qobject_cast<QRadioButton*>(widget);
    if (option == nullptr || !option->isChecked())
        QVERIFY2(c.pixels >= 0.8 * ring, qPrintable(QString::number(ring)));
    // Outside the control, within 3 logical pixels of it, the window stays as it was.
    const QRect inner(QPoint(qRound(widget->x() * ratio), qRound(widget->y() * ratio)),
                      before.size());
    const int band = qCeil(3 * ratio);
    const QRect outer = inner.adjusted(-band, -band, band, band) & windowBefore.rect();
    // The control the focus came from loses its own frame.
    const QRect awayRect =
        QRect(QPoint(qRound(away->x() * ratio), qRound(away->y() * ratio)), away->size() * ratio)
            .adjusted(-2, -2, 2, 2);
    int outside = 0;
    for (int y = outer.top(); y <= outer.bottom(); ++y)
        for (int x = outer.left(); x <= outer.right(); ++x)
            if (!inner.adjusted(-1, -1, 1, 1).contains(x, y) && !awayRect.contains(x, y) &&
                Ratio(windowBefore.pixel(x, y), windowAfter.pixel(x, y)) >= 1.5)
                ++outside;
    QCOMPARE(outside, 0);
}

void FocusContrastTest::boundaries_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("focused");
    for (const char* name : {"text box", "check box", "option", "zoom bar", "a bar", "f bar"}) {
        QTest::newRow(qPrintable(QString(name) + ", unfocused")) << QString(name) << false;
        QTest::newRow(qPrintable(QString(name) + ", focused")) << QString(name) << true;
    }
}

// A text box's frame, a check box's box and an option's ring against the panel beside them; a
// bar's thumb against its trough and the panel, its arrows against their boxes.
void FocusContrastTest::boundaries()
{
    QFETCH(QString, control);
    QFETCH(bool, focused);
    QWidget* widget = Control(control);
    Form1Window& w = gui_->w();
    if (control == "check box") {
        // One without a tick, whose mark would stand out more than any outline.
        const QList<QCheckBox*> boxes = w.findChildren<QCheckBox*>();
        const auto clear = std::find_if(boxes.begin(), boxes.end(), [&w](QCheckBox* box) {
            return box->isVisibleTo(&w) && !box->isChecked();
        });
        QVERIFY(clear != boxes.end());
        widget = *clear;
    }
    if (focused)
        widget->setFocus(Qt::OtherFocusReason);
    else
        w.TXT(5)->setFocus(Qt::OtherFocusReason);
    LORVANE_TRY_COMPARE(widget->hasFocus(), focused, 5000);
    const QImage window = Shot(&w);
    const double ratio = w.devicePixelRatioF();
    const auto px = [&](QPoint logical) {
        return window.pixel(qRound(logical.x() * ratio), qRound(logical.y() * ratio));
    };
    const QRect g = widget->geometry();
    if (control == "text box") {
        // The panel's colour, against the darkest of the box's edge columns at mid height.
        const double best = Strongest(window, qRound(g.left() * ratio),
                                      qRound((g.top() + g.height() / 2.0) * ratio), qCeil(ratio),
                                      w.palette().color(QPalette::Window).rgb());
        qInfo("%s text box frame x%.2f %s: %.2f", qPrintable(Palette()), ratio,
              focused ? "focused" : "unfocused", best);
        QVERIFY(best >= 3.0);
        return;
    }
    if (control == "check box" || control == "option") {
        // Along the indicator's middle row, its first quarter (2 logical pixels at least), short
        // of a check mark: Fusion strokes an outline on its outermost columns, a high-contrast
        // style insets a filled shape. The pixel that stands out most from the panel.
        auto* button = static_cast<QAbstractButton*>(widget);
        QStyleOptionButton option;
        option.initFrom(button);
        const QRect indicator =
            button->style()
                ->subElementRect(control == "option" ? QStyle::SE_RadioButtonIndicator
                                                     : QStyle::SE_CheckBoxIndicator,
                                 &option, button)
                .translated(g.topLeft());
        const double best = Strongest(window, qRound(indicator.left() * ratio),
                                      qRound((indicator.top() + indicator.height() / 2.0) * ratio),
                                      qCeil(std::max(2.0, indicator.width() / 4.0) * ratio),
                                      w.palette().color(QPalette::Window).rgb());
        qInfo("%s %s boundary x%.2f %s: %.2f", qPrintable(Palette()), qPrintable(control), ratio,
              focused ? "focused" : "unfocused", best);
        QVERIFY(best >= 3.0);
        if (!Palette().startsWith("Adwaita-HighContrast") || focused || ratio != std::floor(ratio))
            return;
        // A high-contrast style keeps its own drawing: the middle row as the style itself draws
        // the indicator on the panel, the same pixels where its outline stands out already, and
        // where it does not, an outline that begins where the style's does.
        std::unique_ptr<QStyle> own(QStyleFactory::create(Palette()));
        QVERIFY(own != nullptr);
        QImage alone(qRound(indicator.width() * ratio), qRound(indicator.height() * ratio),
                     QImage::Format_RGB32);
        alone.setDevicePixelRatio(ratio);
        const QRgb panel = w.palette().color(QPalette::Window).rgb();
        alone.fill(panel);
        option.rect = QRect(QPoint(0, 0), indicator.size());
        option.state |= button->isChecked() ? QStyle::State_On : QStyle::State_Off;
        {
            QPainter painter(&alone);
            own->drawPrimitive(control == "option" ? QStyle::PE_IndicatorRadioButton
                                                   : QStyle::PE_IndicatorCheckBox,
                               &option, &painter, button);
        }
        const int row = alone.height() / 2;
        const int x0 = qRound(indicator.left() * ratio);
        const int y0 = qRound(indicator.top() * ratio);
        const auto firstInk = [&](const QImage& image, int dx, int dy) {
            int x = 0;
            while (x < alone.width() && image.pixel(x + dx, row + dy) == panel)
                ++x;
            return x;
        };
        QCOMPARE(firstInk(window, x0, y0), firstInk(alone, 0, 0));
        if (Palette() == "Adwaita-HighContrast")
            for (int x = 0; x < alone.width(); ++x)
                QCOMPARE(window.pixel(x0 + x, y0 + row), alone.pixel(x, row));
        return;
    }
    auto* bar = static_cast<PanelScrollBar*>(widget);
    const QRect thumb = bar->PartRect(QStyle::SC_ScrollBarSlider).translated(g.topLeft());
    const QRect groove = bar->PartRect(QStyle::SC_ScrollBarGroove).translated(g.topLeft());
    const QRect up = bar->PartRect(QStyle::SC_ScrollBarSubLine).translated(g.topLeft());
    const QRect down = bar->PartRect(QStyle::SC_ScrollBarAddLine).translated(g.topLeft());
    // The trough midway between the thumb and the farther arrow.
    const int troughY = thumb.center().y() - up.bottom() > down.top() - thumb.center().y()
                            ? (up.bottom() + thumb.top()) / 2
                            : (thumb.bottom() + down.top()) / 2;
    const QRgb thumbPx = px(thumb.center());
    const QRgb troughPx = px(QPoint(groove.center().x(), troughY));
    const QRgb panelPx =
        px(QPoint(w.LBL(0)->geometry().right() + 2, w.LBL(0)->geometry().center().y()));
    const double arrowUp = Ratio(px(up.center()), px(up.topLeft() + QPoint(2, up.height() / 4)));
    qInfo("%s %s x%.2f %s: thumb/trough %.2f thumb/panel %.2f arrow %.2f", qPrintable(Palette()),
          qPrintable(control), ratio, focused ? "focused" : "unfocused", Ratio(thumbPx, troughPx),
          Ratio(thumbPx, panelPx), arrowUp);
    QVERIFY(Ratio(thumbPx, troughPx) >= 3.0);
    QVERIFY(Ratio(thumbPx, panelPx) >= 3.0);
    QVERIFY(arrowUp >= 3.0);
}

} // namespace lorvane::test

QTEST_MAIN(lorvane::test::FocusContrastTest)
#include "focus_contrast_test.moc"
