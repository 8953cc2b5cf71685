// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#pragma once
// The plain Qt Widgets window of the floors: the controls of a table (window_table.h) with their
// captions, fonts, colours and values set once, in the Fusion style, and no behaviour at all.

#include "window_table.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <QWidget>

#include <algorithm>
#include <span>
#include <vector>

namespace lorvane::bench {

// A picture that shows an image, only where asked.
class PlainPicture final : public QWidget {
public:
    explicit PlainPicture(QWidget* parent) : QWidget(parent)
    {
        // Each paint covers its whole rectangle with image pixels, so Qt need not fill a
        // background first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    // Borrows the image, so it must outlive its use here. Nothing is repainted until Show() or
    // another paint, and a resize event swaps an image of the wrong size for the black one.
    void SetImage(const QImage* image) { image_ = image; }
    // `changed` is in the image's device pixels.
    void Show(const QRect& changed)
    {
        const double ratio = devicePixelRatioF();
        // Rounds outward, so a widget pixel only partly covered by the change is repainted too: at
        // ratio 1.5, device columns 10 to 20 become 6.67 to 13.33, then 6 to 14.
        update(QRectF(changed.x() / ratio, changed.y() / ratio, changed.width() / ratio,
                      changed.height() / ratio)
                   .toAlignedRect());
    }

protected:
    void resizeEvent(QResizeEvent* /*event*/) override
    {
        const QSize device = (QSizeF(size()) * devicePixelRatioF()).toSize();
        // Qt sends a resize event before the first paint, so image_ is never null in paintEvent.
        // An image already set at the right device size is kept.
        if (image_ == nullptr || image_->size() != device) {
            own_ = QImage(device, QImage::Format_RGB32);
            own_.fill(Qt::black);
            image_ = &own_;
        }
    }
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        const QRect r = event->rect();
        // Taken from the image itself and used for both axes, so the image must have the widget's
        // proportions. The lower bound of 1 avoids dividing by zero width.
        const double ratio = image_->width() / static_cast<double>(std::max(1, width()));
        painter.drawImage(
            QRectF(r), *image_,
            QRectF(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio));
    }

private:
    QImage own_;
    const QImage* image_ = nullptr;
};

// A label that squeezes its caption across by a given factor: drawn plain into an image, then
// the image drawn to the label's width.
class PlainLabel final : public QLabel {
public:
    PlainLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}
    [[nodiscard]] double Scale() const { return scale_; }
    void SetScale(double scale)
    {
        // Must not be zero, since painting divides the width by it.
        scale_ = scale;
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // An unsqueezed caption takes the ordinary label path, with no intermediate image.
        if (scale_ == 1.0) {
            QLabel::paintEvent(event);
            return;
        }
        const double ratio = devicePixelRatioF();
        // The width the caption has before squeezing: a label 80 wide at scale 0.8 is drawn 100
        // wide, then shrunk to 80. The height is unchanged.
        const QSizeF plainSize(width() / scale_, height());
        QImage plain((plainSize * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        plain.setDevicePixelRatio(ratio);
        // Gives the image the widget's resolution, so a font sized in points comes out equally
        // large in it; 96 dots per inch become 3780 per metre.
        plain.setDotsPerMeterX(qRound(logicalDpiX() / 0.0254));
        plain.setDotsPerMeterY(qRound(logicalDpiY() / 0.0254));
        // A new QImage holds undefined pixels; transparent ones let the label's filled background
        // show through.
        plain.fill(Qt::transparent);
        {
            // The inner scope ends this painter before the image is read below.
            QPainter painter(&plain);
            painter.setFont(font());
            painter.setPen(palette().color(QPalette::WindowText));
            painter.drawText(QRectF(QPointF(0, 0), plainSize), static_cast<int>(alignment()),
                             text());
        }
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(rect()), plain);
    }

private:
    double scale_ = 1.0;
};

// A scroll bar whose new value repaints the thumb's old and new places, not the whole bar.
class PlainScrollBar final : public QScrollBar {
public:
    explicit PlainScrollBar(QWidget* parent) : QScrollBar(Qt::Vertical, parent)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void sliderChange(SliderChange change) override
    {
        // The narrow repaint needs a thumb already painted and a value strictly between the ends.
        // Other changes, such as range or steps, go to the base class, which updates the whole
        // bar.
        if (change != SliderValueChange || painted_.isEmpty() || value() == minimum() ||
            value() == maximum()) {
            QScrollBar::sliderChange(change);
            return;
        }
        // The value has already changed, so Thumb() is the new place and painted_ the one on
        // screen. A thumb moving from rows 40–59 to 100–119 repaints rows 39–120, the gap
        // included.
        update((painted_ | Thumb()).adjusted(0, -1, 0, 1));
    }
    void paintEvent(QPaintEvent* event) override
    {
        QScrollBar::paintEvent(event);
        // Recorded after painting and widened to the full bar, so the next change erases what is
        // really on screen, even if several values arrived between paints.
        painted_ = Thumb();
        painted_.setLeft(0);
        painted_.setRight(width() - 1);
    }

private:
    [[nodiscard]] QRect Thumb() const
    {
        QStyleOptionSlider option;
        initStyleOption(&option);
        return style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider,
                                       this);
    }
    QRect painted_;
};

// Builds the window from a table in one pass. Qt parentage owns the controls, so the pointers
// handed out last only as long as this object.
class PlainWindow {
public:
    PlainWindow(const WindowEntry& window, std::span<const ControlEntry> controls)
        : style_(QStyleFactory::create(QStringLiteral("Fusion")))
    {
        // A style set on a widget does not reach its children, and setStyle takes no ownership;
        // hence the call for each control in Create() and the parenting below.
        window_.setStyle(style_);
        window_.setWindowTitle(QString::fromUtf8(window.title));
        window_.setFixedSize(window.width, window.height);
        QFont font(QString::fromUtf8(window.family), window.pointSize);
        font.setStyleHint(static_cast<QFont::StyleHint>(window.styleHint));
        window_.setFont(font);
        // Controls keep the table's order, so index i here is entry i; the focus index below and
        // callers that pair two windows by position depend on it.
        for (const ControlEntry& c : controls)
            controls_.push_back(Create(c, font));
        // The last child, so deleted after every control that uses it.
        style_->setParent(&window_);
        // A negative index leaves the focus unset.
        if (window.focus >= 0)
            controls_[static_cast<std::size_t>(window.focus)]->setFocus(Qt::OtherFocusReason);
    }

    [[nodiscard]] QWidget& Window() { return window_; }
    [[nodiscard]] const std::vector<QWidget*>& Controls() const { return controls_; }

private:
    QWidget* Create(const ControlEntry& c, const QFont& windowFont)
    {
        const QString text = QString::fromUtf8(c.text);
        const auto alignment = static_cast<Qt::Alignment>(c.alignment);
        QWidget* w = nullptr;
        switch (c.kind) {
        case ControlKind::Button: {
            auto* b = new QPushButton(text, &window_);
            // Makes the fill around the button use the Window colour, the one the entry's own
            // palette sets.
            b->setBackgroundRole(QPalette::Window);
            b->setAutoFillBackground(true);
            w = b;
            break;
        }
        case ControlKind::LineEdit: {
            auto* e = new QLineEdit(text, &window_);
            // Zero means the widget keeps its default alignment.
            if (c.alignment != 0)
                e->setAlignment(alignment);
            w = e;
            break;
        }
        case ControlKind::Label: {
            auto* l = new PlainLabel(text, &window_);
            l->setAutoFillBackground(true);
            if (c.scale != 1.0)
                l->SetScale(c.scale);
            if (c.alignment != 0)
                l->setAlignment(alignment);
            w = l;
            break;
        }
        case ControlKind::Radio: {
            auto* r = new QRadioButton(text, &window_);
            // Radio buttons under one parent exclude each other, so if several entries are
            // checked, the last one wins.
            r->setChecked(c.checked);
            w = r;
            break;
        }
        case ControlKind::CheckBox: {
            auto* k = new QCheckBox(text, &window_);
            k->setChecked(c.checked);
            w = k;
            break;
        }
        case ControlKind::ScrollBar: {
            auto* s = new PlainScrollBar(&window_);
            // The range must come before the value, which is clamped to it: under the default 0 to
            // 99, a value of 200 would become 99.
            s->setRange(c.minimum, c.maximum);
            s->setSingleStep(c.singleStep);
            s->setPageStep(c.pageStep);
            s->setValue(c.value);
            w = s;
            break;
        }
        case ControlKind::Picture:
            w = new PlainPicture(&window_);
            break;
        }
        w->setStyle(style_);
        // Controls of the window's size get no font of their own and inherit the window's.
        if (c.pointSize != windowFont.pointSize()) {
            QFont f = windowFont;
            f.setPointSize(c.pointSize);
            w->setFont(f);
        }
        if (c.ownPalette) {
            QPalette p = w->palette();
            p.setColor(QPalette::Window, QColor::fromRgb(c.background));
            p.setColor(QPalette::WindowText, QColor::fromRgb(c.foreground));
            w->setPalette(p);
        }
        w->setGeometry(c.x, c.y, c.width, c.height);
        // An explicitly hidden child stays hidden when the window is shown.
        if (!c.visible)
            w->hide();
        return w;
    }

    // Its destructor deletes the controls and then the style, its last child; the members below
    // hold plain pointers and free nothing.
    QWidget window_;
    QStyle* style_;
    std::vector<QWidget*> controls_;
};

} // namespace lorvane::bench
