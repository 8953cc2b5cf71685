// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// The panel under any desktop look, on rendered pixels: captions readable on their backgrounds
// under light and dark palettes, every glyph of every caption inside its control, no control
// drawn beyond its cell, nothing of LBL(16) ever seen. Registered also at QT_SCALE_FACTOR=1.5 and
// with the adwaita-qt6 dark style asked for through QT_STYLE_OVERRIDE.

#include "gui_fixture.h"

#include <QtMath>

#include <QPainter>
#include <QScopeGuard>
#include <QStyleFactory>
#include <QStyleOption>

#include <cmath>
#include <optional>

using namespace lorvane;
using namespace lorvane::test;

namespace {

// WCAG 2 relative luminance and contrast ratio.
double Luminance(QColor c)
{
    const auto lin = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.red()) + 0.7152 * lin(c.green()) + 0.0722 * lin(c.blue());
}

double Contrast(QColor a, QColor b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// What the user sees of a widget, in device pixels.
QImage Shot(QWidget* w)
{
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The bounding box, in device pixels, of the pixels where `a` and `b` differ, or of the pixels
// of `a` unlike `background` when `b` is null.
QRect InkBox(const QImage& a, const QImage& b, QColor background = {})
{
    QRect box;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb other = b.isNull() ? background.rgb() : b.pixel(x, y);
            if (a.pixel(x, y) != other)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

QColor MostCommon(const QImage& image)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    return QColor::fromRgb(best);
}

// The best contrast between a pixel of the caption and what lies beneath it: where `with` and
// `without` differ, `with` shows the caption over `without`.
double CaptionContrast(const QImage& with, const QImage& without)
{
    double best = 0.0;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (with.pixel(x, y) != without.pixel(x, y))
                best = std::max(best, Contrast(QColor::fromRgb(with.pixel(x, y)),
                                               QColor::fromRgb(without.pixel(x, y))));
    return best;
}

// A control's caption drawn alone, with no cell around it to cut it: its ink, in device pixels.
QSize FreeInk(const QWidget* w, const QString& caption, bool mnemonic)
{
    const qreal ratio = w->devicePixelRatioF();
    const QFontMetricsF metrics(w->font(), w);
    const QSizeF room(metrics.horizontalAdvance(caption) + 4 * metrics.height(),
                      4 * metrics.height());
    QImage canvas((room * ratio).toSize(), QImage::Format_RGB32);
    canvas.setDevicePixelRatio(ratio);
    // The widget's resolution, so the font has the same pixel size as on the screen.
    canvas.setDotsPerMeterX(qRound(w->logicalDpiX() / 0.0254));
    canvas.setDotsPerMeterY(qRound(w->logicalDpiY() / 0.0254));
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        painter.setFont(w->font());
        QPalette palette = w->palette();
        palette.setColor(QPalette::ButtonText, Qt::black);
        palette.setColor(QPalette::WindowText, Qt::black);
        const bool underlined =
            mnemonic && w->style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, w) != 0;
        const int flags =
            Qt::AlignCenter | (underlined ? Qt::TextShowMnemonic : Qt::TextHideMnemonic);
        w->style()->drawItemText(&painter, QRect(QPoint(0, 0), room.toSize()), flags, palette, true,
                                 caption, QPalette::WindowText);
    }
    return InkBox(canvas.convertToFormat(QImage::Format_RGB32), {}, Qt::white).size();
}

struct Captioned {
    QString name;
    QWidget* widget;
};

// Every shown control with a caption of its own.
std::vector<Captioned> CaptionedControls(Form1Window& w)
{
    std::vector<Captioned> out;
    const auto add = [&](const QString& name, QWidget* widget) {
        if (widget->isVisibleTo(&w))
            out.push_back({name, widget});
    };
    for (int i = 0; i <= 20; ++i)
        add(QString("LBL(%1)").arg(i), w.LBL(i));
    for (int i = 0; i <= 11; ++i)
        if (!w.BTN(i)->text().isEmpty())
            add(QString("BTN(%1)").arg(i), w.BTN(i));
    for (int i = 0; i <= 6; ++i)
        add(QString("OPT(%1)").arg(i), w.OPT(i));
    add("LinePermitCHK", w.LinePermitCHK());
    add("ImaginaryPermitCHK", w.ImaginaryPermitCHK());
    return out;
}

// A button's caption and the same button without it.
std::pair<QImage, QImage> WithAndWithout(QAbstractButton* button)
{
    const QImage with = Shot(button);
    const QString caption = button->text();
    button->setText(QString());
    const QImage without = Shot(button);
    button->setText(caption);
    return {with, without};
}

QPalette LightPalette()
{
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion"));
    return fusion->standardPalette();
}

// A dark desktop palette as dark themes set it: light text on dark panels.
QPalette DarkPalette()
{
    QPalette p;
    const QColor window(0x2d, 0x2d, 0x2d);
    const QColor base(0x1e, 0x1e, 0x1e);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
    p.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3a));
    p.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
    p.setColor(QPalette::Highlight, QColor(0x35, 0x84, 0xe4));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Light, QColor(0x50, 0x50, 0x50));
    p.setColor(QPalette::Midlight, QColor(0x45, 0x45, 0x45));
    p.setColor(QPalette::Mid, QColor(0x28, 0x28, 0x28));
    p.setColor(QPalette::Dark, QColor(0x18, 0x18, 0x18));
    p.setColor(QPalette::Shadow, Qt::black);
    return p;
}

// A high-contrast desktop as KDE's black scheme sets it: black panels, white text.
QPalette BlackHighContrastPalette()
{
    QPalette p;
    for (auto role :
         {QPalette::Window, QPalette::Base, QPalette::AlternateBase, QPalette::Button,
          QPalette::Light, QPalette::Midlight, QPalette::Mid, QPalette::Dark, QPalette::Shadow})
        p.setColor(role, Qt::black);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                      QPalette::BrightText, QPalette::HighlightedText})
        p.setColor(role, Qt::white);
    p.setColor(QPalette::Highlight, QColor(0x00, 0xff, 0xff));
    p.setColor(QPalette::HighlightedText, Qt::black);
    return p;
}

// How well an unchecked box or ring stands out from what lies around it: on each of the four
// rays from outside its indicator to the indicator's centre, the strongest contrast of a pixel
// with the background; the weakest of the four, so that every side of the boundary counts.
double IndicatorBoundaryContrast(QAbstractButton* button, QStyle::SubElement indicator,
                                 QColor background)
{
    QStyleOptionButton option;
    option.initFrom(button);
    const QRect logical = button->style()->subElementRect(indicator, &option, button);
    const QImage shot = Shot(button);
    const qreal ratio = button->devicePixelRatioF();
    const QRect box = QRectF(QPointF(logical.topLeft()) * ratio, QSizeF(logical.size()) * ratio)
                          .toAlignedRect()
                          .intersected(shot.rect());
    const QPoint centre = box.center();
    const auto along = [&](QPoint from, QPoint step) {
        double best = 1.0;
        for (QPoint at = from; at != centre && shot.rect().contains(at); at += step)
            best = std::max(best, Contrast(QColor::fromRgb(shot.pixel(at)), background));
        return best;
    };
    return std::min(
        {along({box.left(), centre.y()}, {1, 0}), along({box.right(), centre.y()}, {-1, 0}),
         along({centre.x(), box.top()}, {0, 1}), along({centre.x(), box.bottom()}, {0, -1})});
}

// The application's palette for one test, put back afterwards.
class PaletteScope {
public:
    explicit PaletteScope(const std::optional<QPalette>& palette)
    {
        if (palette)
            QApplication::setPalette(*palette);
    }
    ~PaletteScope() { QApplication::setPalette(saved_); }
    PaletteScope(const PaletteScope&) = delete;
    PaletteScope& operator=(const PaletteScope&) = delete;

private:
    QPalette saved_ = QApplication::palette();
};

} // namespace

Q_DECLARE_METATYPE(std::optional<QPalette>)

class AppearanceTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void captionsContrastWithTheirBackgrounds_data();
    void captionsContrastWithTheirBackgrounds();
    void penSampleReadsOnEveryPenColour();
    void boxesAndRingsStandOut_data();
    void boxesAndRingsStandOut();
    void everyGlyphInsideItsControl_data();
    void everyGlyphInsideItsControl();
    void noControlDrawnBeyondItsCell();
    void nothingOfLBL16IsSeen();
    void buttonCornersShowTheWindow();
};

void AppearanceTest::initTestCase()
{
    // Under a desktop style, the window must have been started with it for the checks to mean
    // anything.
    const QString asked = qEnvironmentVariable("QT_STYLE_OVERRIDE");
    if (!asked.isEmpty() && QApplication::style()->name().compare(asked, Qt::CaseInsensitive))
        QFAIL(qPrintable(QString("QT_STYLE_OVERRIDE asks for %1, which Qt does not have "
                                 "(Debian: adwaita-qt6)")
                             .arg(asked)));
}

void AppearanceTest::captionsContrastWithTheirBackgrounds_data()
{
    QTest::addColumn<std::optional<QPalette>>("palette");
    QTest::newRow("desktop") << std::optional<QPalette>();
    QTest::newRow("light") << std::optional<QPalette>(LightPalette());
    QTest::newRow("dark") << std::optional<QPalette>(DarkPalette());
}

void AppearanceTest::captionsContrastWithTheirBackgrounds()
{
    QFETCH(std::optional<QPalette>, palette);
    PaletteScope scope(palette);
    Gui gui;
    Form1Window& w = gui.w();

    // The window follows the desktop's palette, whatever the panel's labels do.
    QCOMPARE(w.palette().color(QPalette::Window), QApplication::palette().color(QPalette::Window));

    for (const Captioned& c : CaptionedControls(w)) {
        double contrast = 0.0;
        if (auto* button = qobject_cast<QAbstractButton*>(c.widget)) {
            const auto [with, without] = WithAndWithout(button);
            contrast = CaptionContrast(with, without);
        } else {
            const QImage shot = Shot(c.widget);
            QImage background(shot.size(), shot.format());
            background.fill(MostCommon(shot));
            contrast = CaptionContrast(shot, background);
        }
        QVERIFY2(contrast >= 4.5,
                 qPrintable(QString("%1: %2 : 1").arg(c.name).arg(contrast, 0, 'f', 2)));
    }
}

void AppearanceTest::boxesAndRingsStandOut_data()
{
    QTest::addColumn<std::optional<QPalette>>("palette");
    QTest::newRow("desktop") << std::optional<QPalette>();
    QTest::newRow("light") << std::optional<QPalette>(LightPalette());
    QTest::newRow("dark") << std::optional<QPalette>(DarkPalette());
    const std::unique_ptr<QStyle> adwaitaDark(QStyleFactory::create("Adwaita-Dark"));
    if (adwaitaDark)
        QTest::newRow("Adwaita-Dark") << std::optional<QPalette>(adwaitaDark->standardPalette());
    QTest::newRow("black high contrast") << std::optional<QPalette>(BlackHighContrastPalette());
}

// A check box or an option ring is found by its boundary: at least 3 : 1 against the panel,
// the non-text contrast that WCAG 2.1 asks of a control.
void AppearanceTest::boxesAndRingsStandOut()
{
    QFETCH(std::optional<QPalette>, palette);
    PaletteScope scope(palette);
    Gui gui;
    Form1Window& w = gui.w();
    const QColor panel = w.palette().color(QPalette::Window);
    QCOMPARE(Shot(&w).pixelColor(Shot(&w).width() - 1, Shot(&w).height() - 1), panel);

    w.LinePermitCHK()->setChecked(false);
    const auto restore = qScopeGuard([&w] { w.LinePermitCHK()->setChecked(true); });
    struct Indicator {
        QString name;
        QAbstractButton* button;
        QStyle::SubElement element;
    };
    std::vector<Indicator> indicators{
        {"LinePermitCHK", w.LinePermitCHK(), QStyle::SE_CheckBoxIndicator},
        {"ImaginaryPermitCHK", w.ImaginaryPermitCHK(), QStyle::SE_CheckBoxIndicator}};
    for (int i : {0, 1, 4})
        indicators.push_back({QString("chk(%1)").arg(i), w.chk(i), QStyle::SE_CheckBoxIndicator});
    // OPT(6) is the selected one; its ring holds a dot.
    for (int i = 0; i <= 5; ++i)
        indicators.push_back(
            {QString("OPT(%1)").arg(i), w.OPT(i), QStyle::SE_RadioButtonIndicator});
    QStringList faint;
    for (const Indicator& in : indicators) {
        QVERIFY(!in.button->isChecked());
        const double contrast = IndicatorBoundaryContrast(in.button, in.element, panel);
        const QString figure = QString("%1: %2 : 1").arg(in.name).arg(contrast, 0, 'f', 2);
        qInfo("%s", qPrintable(figure));
        if (contrast < 3.0)
            faint << figure;
    }
    QVERIFY2(faint.isEmpty(), qPrintable(faint.join(", ")));
}

// "Now_Color" on each of the seven pen colours, under a dark palette (light text by default).
void AppearanceTest::penSampleReadsOnEveryPenColour()
{
    PaletteScope scope(DarkPalette());
    Gui gui;
    for (int i = 0; i <= 6; ++i) {
        gui.Click(gui.w().OPT(i));
        const QImage shot = Shot(gui.w().LBL(10));
        QImage background(shot.size(), shot.format());
        background.fill(MostCommon(shot));
        const double contrast = CaptionContrast(shot, background);
        QVERIFY2(contrast >= 4.5, qPrintable(QString("on %1 (%2): %3 : 1")
                                                 .arg(gui.w().OPT(i)->text())
                                                 .arg(MostCommon(shot).name())
                                                 .arg(contrast, 0, 'f', 2)));
    }
}

// The caption's ink inside the control is as tall and as wide as the same caption drawn with
// nothing around it, so nothing of it is cut; the desktop's own font size changes nothing.
void AppearanceTest::everyGlyphInsideItsControl_data()
{
    QTest::addColumn<int>("desktopPoints");
    QTest::newRow("desktop's font") << 0;
    QTest::newRow("desktop's font at 14 points") << 14;
}

void AppearanceTest::everyGlyphInsideItsControl()
{
    QFETCH(int, desktopPoints);
    const QFont desktop = QApplication::font();
    if (desktopPoints > 0) {
        QFont large = desktop;
        large.setPointSize(desktopPoints);
        QApplication::setFont(large);
    }
    const auto restore = qScopeGuard([&desktop] { QApplication::setFont(desktop); });
    Gui gui;
    Form1Window& w = gui.w();
    const auto check = [&](const Captioned& c) {
        QRect ink;
        QSize free;
        double across = 0.0; // the caption's ink width alone, narrowed as the label narrows it
        QSize size;
        if (auto* button = qobject_cast<QAbstractButton*>(c.widget)) {
            const auto [with, without] = WithAndWithout(button);
            ink = InkBox(with, without);
            free = FreeInk(button, button->text(), true);
            across = free.width();
            size = with.size();
        } else {
            auto* label = qobject_cast<QLabel*>(c.widget);
            const QImage shot = Shot(label);
            ink = InkBox(shot, {}, label->palette().color(QPalette::Window));
            free = FreeInk(label, label->text(), false);
            across = free.width() * static_cast<PanelLabel*>(label)->CaptionScale();
            size = shot.size();
        }
        const QString what = QString("%1 \"%2\": ink %3x%4 at (%5, %6) in %7x%8, alone %9x%10")
                                 .arg(c.name, c.widget->property("text").toString())
                                 .arg(ink.width())
                                 .arg(ink.height())
                                 .arg(ink.x())
                                 .arg(ink.y())
                                 .arg(size.width())
                                 .arg(size.height())
                                 .arg(across)
                                 .arg(free.height());
        // Baselines stand on whole device pixels in both, so the glyphs are the same rows of
        // ink; across, the pen may start a fraction of a pixel apart, which can add a column.
        QVERIFY2(ink.height() == free.height(), qPrintable(what));
        const bool atAnEdge = ink.left() == 0 || ink.right() == size.width() - 1;
        // A narrowed caption's stretch is found in steps of a hundredth, down from its scale.
        const double step = across < free.width() ? free.width() / 100.0 + 1 : 0.0;
        QVERIFY2(ink.width() >= std::floor(across) - (atAnEdge ? 0 : 1) - step, qPrintable(what));
        // A narrowed caption's squeeze smooths either end by up to a pixel more.
        QVERIFY2(ink.width() <= across + (across < free.width() ? 2 : 1), qPrintable(what));
    };
    for (const Captioned& c : CaptionedControls(w))
        check(c);

    // The conic's labels with numbers in them, and the other selector captions.
    gui.Type(0, "2");
    gui.Type(1, "1.5");
    gui.Click(w.BTN(2));
    for (int i : {2, 4, 5})
        check({QString("LBL(%1)").arg(i), w.LBL(i)});
    for (int i : {0, 1, 3, 5}) {
        gui.Click(w.BTN(i));
        check({QString("BTN(%1)").arg(i), w.BTN(i)});
    }
}

// Each control's own style, asked to draw it on a larger canvas, stays inside the control's rect.
void AppearanceTest::noControlDrawnBeyondItsCell()
{
    Gui gui;
    Form1Window& w = gui.w();
    const QColor sentinel(255, 0, 255);
    const auto check = [&](QWidget* widget, const QString& name,
                           const std::function<void(QStyle*, QPainter&, QRect)>& draw) {
        constexpr int pad = 12;
        const qreal ratio = widget->devicePixelRatioF();
        // Styles draw a control from its own origin, as a widget's rect has it.
        const QRect cell(pad, pad, widget->width(), widget->height());
        QImage canvas(QSize(widget->width() + 2 * pad, widget->height() + 2 * pad) * ratio,
                      QImage::Format_RGB32);
        canvas.setDevicePixelRatio(ratio);
        canvas.fill(sentinel);
        {
            QPainter painter(&canvas);
            painter.translate(cell.topLeft());
            draw(widget->style(), painter, widget->rect());
        }
        // At a fractional ratio a cell ends inside a pixel, which the control may colour.
        const QRect inside =
            QRectF(QPointF(cell.topLeft()) * ratio, QSizeF(cell.size()) * ratio).toAlignedRect();
        int outside = 0;
        QRect spill;
        bool drewAnything = false;
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x) {
                const bool changed = canvas.pixelColor(x, y) != sentinel;
                drewAnything = drewAnything || changed;
                if (changed && !inside.contains(x, y)) {
                    ++outside;
                    spill |= QRect(x, y, 1, 1);
                }
            }
        QVERIFY2(drewAnything, qPrintable(name));
        QVERIFY2(outside == 0,
                 qPrintable(QString("%1 (%2): %3 pixels in %4x%5 at (%6, %7), outside its "
                                    "%8x%9 cell")
                                .arg(name, widget->style()->name())
                                .arg(outside)
                                .arg(spill.width())
                                .arg(spill.height())
                                .arg(spill.x() - inside.x())
                                .arg(spill.y() - inside.y())
                                .arg(widget->width())
                                .arg(widget->height())));
    };
    const auto button = [&](QAbstractButton* b, const QString& name, QStyle::ControlElement e) {
        check(b, name, [b, e](QStyle* style, QPainter& painter, QRect rect) {
            QStyleOptionButton option;
            option.initFrom(b);
            option.rect = rect;
            option.text = b->text();
            option.state |= b->isChecked() ? QStyle::State_On : QStyle::State_Off;
            style->drawControl(e, &option, &painter, b);
        });
    };
    for (int i = 0; i <= 11; ++i)
        if (w.BTN(i)->isVisibleTo(&w))
            button(w.BTN(i), QString("BTN(%1)").arg(i), QStyle::CE_PushButton);
    for (int i = 0; i <= 6; ++i)
        button(w.OPT(i), QString("OPT(%1)").arg(i), QStyle::CE_RadioButton);
    w.chk(0)->setChecked(true); // a tick drawn too
    for (int i : {0, 1, 4})
        button(w.chk(i), QString("chk(%1)").arg(i), QStyle::CE_CheckBox);
    button(w.LinePermitCHK(), "LinePermitCHK", QStyle::CE_CheckBox);
    button(w.ImaginaryPermitCHK(), "ImaginaryPermitCHK", QStyle::CE_CheckBox);
    for (int i : {0, 1, 4, 5}) {
        QLineEdit* box = w.TXT(i);
        check(box, QString("TXT(%1)").arg(i), [box](QStyle* style, QPainter& painter, QRect rect) {
            QStyleOptionFrame option;
            option.initFrom(box);
            option.rect = rect;
            option.lineWidth = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box);
            style->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, box);
        });
    }
    // A bar's thumb frame is drawn a pixel beyond it and left to the widget's clipping, so the
    // bars are checked by their parts.
    for (PanelScrollBar* bar : {w.ZoomVSB(), w.vsb(0), w.vsb(1)})
        for (auto part : {QStyle::SC_ScrollBarSubLine, QStyle::SC_ScrollBarAddLine,
                          QStyle::SC_ScrollBarGroove, QStyle::SC_ScrollBarSlider}) {
            const QRect at = bar->PartRect(part);
            QVERIFY2(!at.isEmpty() && bar->rect().contains(at),
                     qPrintable(QString("part %1 of a bar at (%2, %3) %4x%5")
                                    .arg(part)
                                    .arg(at.x())
                                    .arg(at.y())
                                    .arg(at.width())
                                    .arg(at.height())));
        }
}

// LBL(16) lies beneath BTN(11): the window looks the same with the label taken away, the
// button's rounded corners included.
void AppearanceTest::nothingOfLBL16IsSeen()
{
    Gui gui;
    Form1Window& w = gui.w();
    QVERIFY(w.LBL(16)->isVisible());
    const QImage shown = Shot(&w);
    w.LBL(16)->hide();
    const QImage hidden = Shot(&w);
    w.LBL(16)->show();
    const QRect seen = InkBox(shown, hidden);
    QVERIFY2(seen.isNull(), qPrintable(QString("LBL(16) seen in %1x%2 pixels at (%3, %4)")
                                           .arg(seen.width())
                                           .arg(seen.height())
                                           .arg(seen.x())
                                           .arg(seen.y())));
}

// The corners a rounded button leaves show the window's colour, under a palette whose buttons
// are another colour: neither a label beneath nor the button's own colour shows there. A scaled
// screen blends a little of the frame into the corner pixel, so the pixel must lie nearer the
// window's colour than the button's (13 levels apart in each channel).
void AppearanceTest::buttonCornersShowTheWindow()
{
    const PaletteScope scope(DarkPalette());
    Gui gui;
    Form1Window& w = gui.w();
    const QImage shown = Shot(&w);
    const qreal ratio = shown.devicePixelRatio();
    const QColor window = w.palette().color(QPalette::Window);
    const QColor buttonColour = w.palette().color(QPalette::Button);
    const auto distance = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
               std::abs(a.blue() - b.blue());
    };
    QVERIFY(distance(window, buttonColour) > 0);
    for (QPushButton* button : w.findChildren<QPushButton*>()) {
        if (!button->isVisible())
            continue;
        // The outermost device pixel of each corner.
        const QRect r = button->geometry();
        const int left = qCeil(r.left() * ratio);
        const int top = qCeil(r.top() * ratio);
        const int right = qFloor((r.right() + 1) * ratio) - 1;
        const int bottom = qFloor((r.bottom() + 1) * ratio) - 1;
        for (const QPoint p :
             {QPoint(left, top), QPoint(right, top), QPoint(left, bottom), QPoint(right, bottom)}) {
            const QColor seen(shown.pixel(p));
            QVERIFY2(distance(seen, window) < distance(seen, buttonColour),
                     qPrintable(QString("(%1, %2): %3").arg(p.x()).arg(p.y()).arg(seen.name())));
        }
    }
}

QTEST_MAIN(AppearanceTest)
#include "appearance_test.moc"
