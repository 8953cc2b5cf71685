// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#pragma once
// The plain window beside the program's: what each shows, the change that brings one to the
// other, and the pixels each repaints.

#include "event_floor.h"
#include "event_session.h"
#include "plain_window.h"
#include "program_window_table.h"
#include "window_children.h"
#include "window_style.h"

#include <benchmark/benchmark.h>

#include <QPaintEvent>
#include <QProxyStyle>
#include <QTest>

#include <map>
#include <string>
#include <vector>

namespace lorvane::bench {

// What a control shows that an event can change.
struct Shown {
    int value = 0;
    QString text;
    bool checked = false;
    double scale = 1.0;
    QRectF row; // a program's label: its row's ink, which places its caption
    bool operator==(const Shown&) const = default;
};

// How much a label squeezes its caption across, in either window; 1 for other controls.
inline double ScaleOf(const QWidget* w)
{
    if (const auto* label = dynamic_cast<const PanelLabel*>(w))
        return label->CaptionScale();
    if (const auto* label = dynamic_cast<const PlainLabel*>(w))
        return label->Scale();
    return 1.0;
}

inline std::vector<Shown> TakeShown(const std::vector<QWidget*>& controls)
{
    std::vector<Shown> out;
    for (QWidget* w : controls) {
        Shown s;
        s.scale = ScaleOf(w);
        if (const auto* label = dynamic_cast<const PanelLabel*>(w))
            s.row = label->RowInk();
        if (auto* bar = qobject_cast<QScrollBar*>(w))
            s.value = bar->value();
        else if (auto* edit = qobject_cast<QLineEdit*>(w))
            s.text = edit->text();
        else if (auto* label = qobject_cast<QLabel*>(w))
            s.text = label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            s.text = button->text();
            s.checked = button->isChecked();
        }
        out.push_back(s);
    }
    return out;
}
// The style a control is drawn in beneath the program's own strokes over it: the plain window
// draws Fusion alone, which is no more than the program's panel style does.
inline QString BaseStyleName(const QStyle* style)
{
    if (const auto* proxy = qobject_cast<const QProxyStyle*>(style))
        return proxy->baseStyle()->name();
    return style->name();
}

// Brings a plain window's controls from what one state shows to what another shows, calling
// the setter of each control that differs and no other.
class Changes {
public:
    Changes(const std::vector<QWidget*>& controls, const std::vector<Shown>& from,
            const std::vector<Shown>& to)
    {
        for (std::size_t i = 0; i < controls.size(); ++i)
            if (!(from[i] == to[i]))
                changes_.push_back({controls[i], to[i], from[i], from[i].scale != to[i].scale});
    }
    [[nodiscard]] bool Empty() const { return changes_.empty(); }
    void Apply() const
    {
        for (const Change& c : changes_) {
            if (c.scale)
                static_cast<PlainLabel*>(c.widget)->SetScale(c.to.scale);
            if (auto* bar = qobject_cast<QScrollBar*>(c.widget))
                bar->setValue(c.to.value);
            else if (auto* edit = qobject_cast<QLineEdit*>(c.widget))
                edit->setText(c.to.text);
            else if (auto* label = qobject_cast<QLabel*>(c.widget)) {
                label->setText(c.to.text);
                // The same caption on a baseline moved by its row's others.
                if (c.to.row != c.from.row)
                    label->update();
            } else if (auto* button = qobject_cast<QAbstractButton*>(c.widget))
                button->setChecked(c.to.checked);
        }
    }

private:
    struct Change {
        QWidget* widget;
        Shown to;
        Shown from;
        bool scale;
    };
    std::vector<Change> changes_;
};

// The pixels each widget's paint events cover while it is installed.
class PaintCount final : public QObject {
public:
    PaintCount() { QCoreApplication::instance()->installEventFilter(this); }
    ~PaintCount() override { QCoreApplication::instance()->removeEventFilter(this); }
    PaintCount(const PaintCount&) = delete;
    PaintCount& operator=(const PaintCount&) = delete;
    PaintCount(PaintCount&&) = delete;
    PaintCount& operator=(PaintCount&&) = delete;

    // The window itself and then each control, in the table's order.
    [[nodiscard]] std::vector<long> Of(QWidget& window, const std::vector<QWidget*>& controls) const
    {
        std::vector<long> out{At(&window)};
        for (QWidget* w : controls)
            out.push_back(At(w));
        return out;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            long n = 0;
            for (const QRect& r : static_cast<QPaintEvent*>(event)->region())
                n += static_cast<long>(r.width()) * r.height();
            area_[watched] += n;
        }
        return false;
    }

private:
    [[nodiscard]] long At(QObject* o) const
    {
        const auto found = area_.find(o);
        return found == area_.end() ? 0 : found->second;
    }
    std::map<const QObject*, long> area_;
};

// Where the plain window does not show what the program's shows: a control's kind, place,
// visibility, caption, font or squeeze; empty when it shows the same.
inline std::string Differences(const std::vector<QWidget*>& program,
                               const std::vector<QWidget*>& plain)
{
    if (program.size() != plain.size())
        return "the plain window has " + std::to_string(plain.size()) + " controls, not " +
               std::to_string(program.size());
    const auto caption = [](const QWidget* w) {
        if (const auto* b = qobject_cast<const QAbstractButton*>(w))
            return b->text();
        if (const auto* e = qobject_cast<const QLineEdit*>(w))
            return e->text();
        if (const auto* l = qobject_cast<const QLabel*>(w))
            return l->text();
        return QString();
    };
    for (std::size_t i = 0; i < program.size(); ++i) {
        const QWidget* p = program[i];
        const QWidget* f = plain[i];
        const QFont pf = p->font();
        const QFont ff = f->font();
        const char* kind = nullptr;
        for (const char* k :
             {"QPushButton", "QLineEdit", "QLabel", "QRadioButton", "QCheckBox", "QScrollBar"})
            if (p->inherits(k) != f->inherits(k))
                kind = k;
        if (kind != nullptr || p->geometry() != f->geometry() ||
            p->isVisibleTo(p->window()) != f->isVisibleTo(f->window()) ||
            caption(p) != caption(f) || pf.family() != ff.family() ||
            pf.pointSize() != ff.pointSize() || ScaleOf(p) != ScaleOf(f) ||
            BaseStyleName(p->style()) != BaseStyleName(f->style()))
            return "control " + std::to_string(i) +
                   " of the plain window differs from the program's";
    }
    return {};
}

// What the plain window's controls are drawn in: the program's own panel style (its
// boundaries and focus indicators), or Fusion alone, as the first floors were.
enum class PlainStyle { Panel, Fusion };

// The plain window beside the program's, showing what the program's window shows now, with its
// picture showing the floor's image.
class PlainSession {
public:
    PlainSession(Session& program, const EventFloor& drawings, PlainStyle style)
        : plain_(kProgramWindow, kProgramControls), program_(program)
    {
        if (style == PlainStyle::Panel)
            ApplyPanelStyle(plain_.Window());
        for (QWidget* w : plain_.Controls())
            if (auto* p = dynamic_cast<PlainPicture*>(w))
                picture_ = p;
        // As the window starts: the table must give what the program's window shows.
        {
            Session fresh;
            unlike_ = Differences(WindowChildren(fresh.window), Plain());
        }
        picture_->SetImage(&drawings.Image());
        plain_.Window().show();
        QApplication::processEvents();
        Changes(Plain(), TakeShown(Plain()), ProgramShown()).Apply();
        // The focus where the program's event leaves it, so that no caret blinks in one window
        // and not in the other.
        const std::vector<QWidget*> programControls = WindowChildren(program_.window);
        for (std::size_t i = 0; i < programControls.size(); ++i)
            if (programControls[i] == program_.window.focusWidget())
                Plain()[i]->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }
    [[nodiscard]] const std::vector<QWidget*>& Plain() const { return plain_.Controls(); }
    // The plain window's control in the place of one of the program's.
    [[nodiscard]] QWidget* PlainOf(const QWidget* programs) const
    {
        const std::vector<QWidget*> controls = WindowChildren(program_.window);
        for (std::size_t i = 0; i < controls.size(); ++i)
            if (controls[i] == programs)
                return Plain()[i];
        return nullptr;
    }
    [[nodiscard]] std::vector<Shown> ProgramShown() const
    {
        return TakeShown(WindowChildren(program_.window));
    }
    // The floor's event: the drawings, the same change to the controls, the changed part of the
    // picture shown, and the repaint processed.
    // A press (`pressed`, clicked at `at`) shows its widget pressed and released, as the program's
    // does: the click that starts the event.
    void Run(EventFloor& drawings, const Changes& changes, const QRect& picture,
             Drawings kind = Drawings::Trace, QWidget* pressed = nullptr, QPoint at = {})
    {
        if (pressed != nullptr)
            QTest::mouseClick(pressed, Qt::LeftButton, {}, at);
        drawings.RunAs(kind);
        changes.Apply();
        picture_->Show(picture);
        QApplication::processEvents();
    }
    // Paints counted over `program` and over `floor`, in pixels, by widget (the window is control
    // -1). False when the floor repainted more of any widget than the program did, and Excess()
    // says where; Surplus() says where the program repainted more than the floor, if anywhere.
    template <class Program, class Floor>
    bool CompareRepaints(benchmark::State& s, Program program, Floor floor)
    {
        std::vector<long> byProgram;
        std::vector<long> byFloor;
        {
            const PaintCount count;
            program();
            byProgram = count.Of(program_.window, WindowChildren(program_.window));
        }
        {
            const PaintCount count;
            floor();
            byFloor = count.Of(plain_.Window(), Plain());
        }
        const std::vector<QWidget*> controls = WindowChildren(program_.window);
        const auto name = [&controls](std::size_t i) {
            if (i == 0)
                return std::string("the window");
            const QWidget* w = controls[i - 1];
            return "control " + std::to_string(i - 1) + " (" + w->metaObject()->className() +
                   (w->objectName().isEmpty() ? "" : " " + w->objectName().toStdString()) + ")";
        };
        long p = 0;
        long f = 0;
        excess_.clear();
        surplus_.clear();
        for (std::size_t i = 0; i < byProgram.size(); ++i) {
            p += byProgram[i];
            f += byFloor[i];
            const std::string figures =
                std::to_string(byFloor[i]) + " against " + std::to_string(byProgram[i]) + " pixels";
            if (byFloor[i] > byProgram[i] && excess_.empty())
                excess_ = "the floor repainted more than the program: " + name(i) + ", " + figures;
            if (byProgram[i] > byFloor[i])
                surplus_ += (surplus_.empty() ? "" : "; ") + name(i) + " " +
                            std::to_string(byProgram[i]) + " px, floor " +
                            std::to_string(byFloor[i]);
        }
        s.counters["repaint_px"] = static_cast<double>(p);
        s.counters["repaint_px_floor"] = static_cast<double>(f);
        return excess_.empty();
    }
    // Where the program repainted more than the floor; empty when nowhere.
    [[nodiscard]] const std::string& Surplus() const { return surplus_; }
    [[nodiscard]] const char* Excess() const { return excess_.c_str(); }
    // Empty when the plain window started as the program's does; else where it did not.
    [[nodiscard]] const std::string& Unlike() const { return unlike_; }

private:
    std::string excess_;
    std::string surplus_;
    std::string unlike_;
    PlainWindow plain_;
    Session& program_;
    PlainPicture* picture_ = nullptr;
};

} // namespace lorvane::bench
