// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#pragma once
// The real window, shown headless, with the validation message answered by the test.

#include "conic_tracer.h"
#include "drawings.h"
#include "oval_tracer.h"
#include "toolkit_boundary.h"
#include "viewport.h"

#include <QAbstractSlider>
#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QMetaObject>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lorvane::test {

// A window as the user finds it after start-up: shown, active, focus where it opens.
struct Gui {
    Gui()
    {
        window = std::make_unique<Form1Window>();
        window->SetMessagePresenter([this](QMessageBox& box) {
            messages.push_back(box.text());
            if (onMessage)
                onMessage(box);
        });
        window->show();
        window->activateWindow();
        if (QGuiApplication::platformName() == "wayland") {
            // A Wayland window becomes active when the compositor gives it a seat's keyboard
            // focus; the headless compositor of the tests has no seat and no activation protocol,
            // so activateWindow() cannot do it, and Qt is told instead by the one public call
            // there is for it, deprecated since Qt 6.5 in favour of activateWindow().
            if (!QTest::qWaitForWindowExposed(window.get()))
                qFatal("the window was not exposed");
            QT_WARNING_PUSH
            QT_WARNING_DISABLE_DEPRECATED
            QApplication::setActiveWindow(window.get());
            QT_WARNING_POP
        }
        if (!QTest::qWaitForWindowActive(window.get()))
            qFatal("the window did not become active");
    }

    Form1Window& w() { return *window; }

    // Types into a text box as the user does: select all, type, leave the focus there.
    void Type(int txt, const QString& text)
    {
        QLineEdit* box = window->TXT(txt);
        box->setFocus();
        box->selectAll();
        if (text.isEmpty())
            QTest::keyClick(box, Qt::Key_Delete);
        else
            QTest::keyClicks(box, text);
    }

    void Click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

    // One click on an arrow (down = towards the bottom end, larger positions) or the trough.
    void ClickPart(PanelScrollBar* bar, QStyle::SubControl part)
    {
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->PartRect(part).center());
    }
    void StepDown(PanelScrollBar* bar) { ClickPart(bar, QStyle::SC_ScrollBarAddLine); }
    void StepUp(PanelScrollBar* bar) { ClickPart(bar, QStyle::SC_ScrollBarSubLine); }

    [[nodiscard]] QString Text(int txt) const { return window->TXT(txt)->text(); }
    [[nodiscard]] QString Caption(int lbl) const { return window->LBL(lbl)->text(); }
    [[nodiscard]] long Points() const { return window->Picture1()->PointsSet(); }
    [[nodiscard]] QImage Picture() const { return window->Picture1()->Image(); }

    std::unique_ptr<Form1Window> window;
    std::vector<QString> messages;
    std::function<void(QMessageBox&)> onMessage;
};

inline int CountColour(const QImage& image, QColor colour)
{
    int n = 0;
    const QRgb want = colour.rgb();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == want)
                ++n;
    return n;
}

inline int CountNotBlack(const QImage& image)
{
    return image.width() * image.height() - CountColour(image, Qt::black);
}

class FixedCheck final : public CheckBoxValue {
public:
    explicit FixedCheck(std::int16_t v) : value(v) {}
    [[nodiscard]] std::int16_t Value() const override { return value; }
    void SetValue(std::int16_t v) override { value = v; }
    std::int16_t value;
};

// What the picture of `window` would hold after a clear, the centre cross and `draw`, drawn by
// the engine on a picture of the same size outside the window, with the window's zoom.
inline QImage Reference(const Form1Window& window, Rgb pen,
                        const std::function<void(PlotContext&)>& draw, std::int16_t linePermit = 1,
                        std::int16_t imaginaryPermit = 0)
{
    PictureWidget picture(window.Scale(), nullptr);
    picture.SetBackColour({0, 0, 0});
    picture.SetPenColour(pen);
    const PlotState& live = window.State();
    picture.Move(0, 0, live.PlotSide, live.PlotSide);
    picture.Clear();
    PlotState state = live;
    FixedCheck lines(linePermit);
    FixedCheck imaginary(imaginaryPermit);
    PlotContext ctx{state, picture, lines, imaginary};
    DrawCenterCross(picture);
    draw(ctx);
    return picture.Image();
}

inline QImage ReferenceConic(const Form1Window& window, double a, double f,
                             Rgb pen = {255, 255, 255})
{
    return Reference(window, pen, Conic(a, f));
}

inline constexpr Rgb White{255, 255, 255};

// What the window system was last given for the picture: the window's own pixels as flushed,
// not the off-screen image. Pending paints are handled first, as a modal box's loop would.
inline QImage PictureOnScreen(Form1Window& w)
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    const QImage window = w.screen()->grabWindow(w.winId()).toImage();
    const qreal ratio = window.devicePixelRatio();
    const QRect r = w.Picture1()->geometry();
    return window
        .copy(QRect(QPoint(qRound(r.x() * ratio), qRound(r.y() * ratio)), r.size() * ratio))
        .convertToFormat(QImage::Format_RGB32);
}

// Runs the event loop until everything posted before the call has been delivered, the window
// system's input with it: a marker posted now comes after all of it. What a test that shows
// that nothing else happens checks after. False when the marker did not come within the bound.
inline bool DeliverPosted()
{
    bool delivered = false;
    QObject marker;
    QMetaObject::invokeMethod(
        &marker, [&delivered] { delivered = true; }, Qt::QueuedConnection);
    return QTest::qWaitFor([&delivered] { return delivered; }, 10000);
}

// What a scroll bar's repeat would do while a box holds the user reading it, done now rather
// than after the repeat's delay: one more step, if the bar still repeats.
inline void LetRepeat(QAbstractSlider& bar)
{
    // Qt tells the repeat only to the bar's own class; a class of its own reads it, by name.
    struct Repeat final : QAbstractSlider {
        static SliderAction Of(const QAbstractSlider& slider)
        {
            return (slider.*(&Repeat::repeatAction))();
        }
    };
    if (const QAbstractSlider::SliderAction action = Repeat::Of(bar);
        action != QAbstractSlider::SliderNoAction)
        bar.triggerAction(action);
}

} // namespace lorvane::test
