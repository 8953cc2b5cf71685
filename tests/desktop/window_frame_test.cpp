// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// The real window on a real desktop, run by desktop-session under X11 window managers and natively
// on Wayland: whatever the frame, the grid keeps its units, the client area holds the picture and
// every control from the first expose on, and neither a resize nor a maximise request changes the
// window's size.

#include "toolkit_boundary.h"

#include <QApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QWindow>

#include <memory>
#include <vector>

using namespace lorvane;

namespace {

// The client sizes at which the native window was exposed, from the first expose on.
class ExposeRecorder final : public QObject {
public:
    std::vector<QSize> sizes;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = qobject_cast<QWindow*>(watched);
        if (event->type() == QEvent::Expose && window != nullptr && window->isExposed())
            sizes.push_back(window->size());
        return false;
    }
};

// The contract's figures at 96 DPI: the outer size asked for, 12800 × 8000 twips, and the grid's
// units for a frame that fits. The grid ends at PlotSide + 24 × ColUnit = 12607 twips to the right
// and 30 × RowUnit = 7500 twips down.
constexpr std::int16_t plotSide = 7495;
constexpr std::int16_t colUnit = 213;
constexpr std::int16_t rowUnit = 250;

QSize Frame(const QWidget& w)
{
    return w.frameGeometry().size() - w.size();
}

} // namespace

class WindowFrameTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void gridKeepsTheUnitsOfAFrameThatFits();
    void clientAreaHoldsThePictureAndEveryControl();
    void exposedOnlyAtTheFittedSize();
    void selectorButtonKeepsSizeAndPlaces();
    void sizeIsFixed();
    void resizeRequestLeavesTheSize();
    void maximiseRequestLeavesTheSize();

private:
    std::unique_ptr<Form1Window> window_;
    ExposeRecorder exposes_;
    QSize fittedOuter_;
    QSize fittedClient_;
};

void WindowFrameTest::initTestCase()
{
    window_ = std::make_unique<Form1Window>();
    QWindow* native = window_->windowHandle();
    QVERIFY(native != nullptr);
    native->installEventFilter(&exposes_);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    // Window managers on X11 frame the window a little after it is mapped.
    QTRY_VERIFY_WITH_TIMEOUT(Frame(*window_) != QSize(0, 0), 5000);
    QTest::qWait(500);
    qInfo("platform %s, frame %d x %d, client %d x %d", qPrintable(QGuiApplication::platformName()),
          Frame(*window_).width(), Frame(*window_).height(), window_->width(), window_->height());
    fittedOuter_ = window_->frameGeometry().size();
    fittedClient_ = window_->size();
}

void WindowFrameTest::gridKeepsTheUnitsOfAFrameThatFits()
{
    const TwipsScale& s = window_->Scale();
    if (s.PixelsX(1440) != 96 || s.PixelsY(1440) != 96)
        QSKIP("the contract's figures are for a screen of 96 DPI");
    const PlotState& st = window_->State();
    QCOMPARE(st.PlotSide, plotSide);
    QCOMPARE(st.ColUnit, colUnit);
    QCOMPARE(st.RowUnit, rowUnit);

    // The asked outer size less the frame, grown where that would cut the grid.
    const QSize asked(s.PixelsX(12800), s.PixelsY(8000));
    const QSize grid(s.PixelsX(plotSide + 24 * colUnit), s.PixelsY(30 * rowUnit));
    const QSize client = (asked - Frame(*window_)).expandedTo(grid);
    QCOMPARE(window_->size(), client);
    QCOMPARE(window_->frameGeometry().size(), client + Frame(*window_));
}

void WindowFrameTest::clientAreaHoldsThePictureAndEveryControl()
{
    const TwipsScale& s = window_->Scale();
    const PlotState& st = window_->State();
    QCOMPARE(window_->Picture1()->geometry(), s.Pixels(0, 0, st.PlotSide, st.PlotSide));
    QVERIFY(window_->rect().contains(window_->Picture1()->geometry()));
    int shown = 0;
    for (QWidget* child : window_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow() || !child->isVisible())
            continue;
        ++shown;
        if (!window_->rect().contains(child->geometry()))
            QFAIL(qPrintable(QString("%1 \"%2\" at %3,%4 %5 x %6 lies outside %7 x %8")
                                 .arg(child->metaObject()->className(), child->accessibleName())
                                 .arg(child->x())
                                 .arg(child->y())
                                 .arg(child->width())
                                 .arg(child->height())
                                 .arg(window_->width())
                                 .arg(window_->height())));
    }
    // 59 controls less the 12 that are always hidden.
    QCOMPARE(shown, 47);
}

void WindowFrameTest::exposedOnlyAtTheFittedSize()
{
    QVERIFY(!exposes_.sizes.empty());
    for (const QSize& size : exposes_.sizes)
        QCOMPARE(size, fittedClient_);
}

void WindowFrameTest::selectorButtonKeepsSizeAndPlaces()
{
    // A selector button lays the panel out again and asks for the outer size once more.
    const QRect bar = window_->vsb(1)->geometry();
    QTest::mouseClick(window_->BTN(0), Qt::LeftButton);
    QTest::qWait(300);
    QCOMPARE(window_->frameGeometry().size(), fittedOuter_);
    QCOMPARE(window_->size(), fittedClient_);
    QCOMPARE(window_->vsb(1)->geometry(), bar);
    QTest::mouseClick(window_->BTN(0), Qt::LeftButton);
}

void WindowFrameTest::sizeIsFixed()
{
    QCOMPARE(window_->minimumSize(), fittedClient_);
    QCOMPARE(window_->maximumSize(), fittedClient_);
    QCOMPARE(window_->windowHandle()->minimumSize(), fittedClient_);
    QCOMPARE(window_->windowHandle()->maximumSize(), fittedClient_);
    if (QGuiApplication::platformName() == "xcb") {
        // What the window manager reads.
        QProcess xprop;
        xprop.start("xprop", {"-id", QString::number(window_->winId()), "WM_NORMAL_HINTS"});
        if (!xprop.waitForFinished(10000))
            QSKIP("xprop is not installed");
        const QString hints = QString::fromUtf8(xprop.readAllStandardOutput());
        // In the screen's own pixels, which differ where Qt scales.
        const QSize native =
            (QSizeF(fittedClient_) * window_->windowHandle()->devicePixelRatio()).toSize();
        const QString size = QString("%1 by %2").arg(native.width()).arg(native.height());
        QVERIFY2(hints.contains("minimum size: " + size), qPrintable(hints));
        QVERIFY2(hints.contains("maximum size: " + size), qPrintable(hints));
    }
}

void WindowFrameTest::resizeRequestLeavesTheSize()
{
    window_->resize(600, 400);
    if (QGuiApplication::platformName() == "xcb") {
        // Past Qt, straight to the X server and the window manager.
        const QString xdotool = QStandardPaths::findExecutable("xdotool");
        if (xdotool.isEmpty())
            QSKIP("xdotool is not installed");
        QCOMPARE(QProcess::execute(xdotool,
                                   {"windowsize", QString::number(window_->winId()), "600", "400"}),
                 0);
    }
    QTest::qWait(500);
    QCOMPARE(window_->size(), fittedClient_);
    QCOMPARE(window_->frameGeometry().size(), fittedOuter_);
}

void WindowFrameTest::maximiseRequestLeavesTheSize()
{
    // What the title bar's maximise button asks for, Qt's own decoration's on Wayland included.
    window_->windowHandle()->setWindowStates(Qt::WindowMaximized);
    QTest::qWait(1000);
    QCOMPARE(window_->size(), fittedClient_);
    QCOMPARE(window_->frameGeometry().size(), fittedOuter_);
    const PlotState& st = window_->State();
    QCOMPARE(window_->Picture1()->geometry(),
             window_->Scale().Pixels(0, 0, st.PlotSide, st.PlotSide));
    window_->windowHandle()->setWindowStates(Qt::WindowNoState);
}

QTEST_MAIN(WindowFrameTest)
#include "window_frame_test.moc"
