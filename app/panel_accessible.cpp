// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#include "panel_accessible.h"

#include "commands.h"
#include "parameter_entry.h"
#include "toolkit_boundary.h"
#include "viewport.h"

#include <QAccessibleWidget>

#include <algorithm>
#include <charconv>
#include <vector>

namespace lorvane {

namespace {

Form1Window* WindowOf(QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    return widget != nullptr ? dynamic_cast<Form1Window*>(widget->window()) : nullptr;
}

QString Number(double value)
{
    // The process locale may use a comma; the text boxes never do.
    std::array<char, 32> text{};
    auto* const end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(end - text.data()));
}

// The window as a frame whose children come row by row, left to right, as the panel reads;
// hidden controls last. The stacking, with the labels lowest, is left as it is.
class WindowInterface final : public QAccessibleWidget {
public:
    explicit WindowInterface(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}

    [[nodiscard]] int childCount() const override { return static_cast<int>(Ordered().size()); }

    [[nodiscard]] QAccessibleInterface* child(int index) const override
    {
        const std::vector<QWidget*> children = Ordered();
        if (index < 0 || index >= static_cast<int>(children.size()))
            return nullptr;
        return QAccessible::queryAccessibleInterface(children[static_cast<std::size_t>(index)]);
    }

    [[nodiscard]] int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (child == nullptr)
            return -1;
        const std::vector<QWidget*> children = Ordered();
        const auto found = std::find(children.begin(), children.end(), child->object());
        return found == children.end() ? -1 : static_cast<int>(found - children.begin());
    }

private:
    [[nodiscard]] std::vector<QWidget*> Ordered() const
    {
        std::vector<QWidget*> children;
        for (QObject* object : widget()->children()) {
            auto* w = qobject_cast<QWidget*>(object);
            if (w != nullptr && !w->isWindow())
                children.push_back(w);
        }
        const QWidget* window = widget();
        // A label a control covers comes after it: the control is what is seen there.
        std::stable_sort(children.begin(), children.end(), [window](QWidget* a, QWidget* b) {
            const bool aShown = a->isVisibleTo(window);
            const bool bShown = b->isVisibleTo(window);
            if (aShown != bShown)
                return aShown;
            if (a->y() != b->y())
                return a->y() < b->y();
            if (a->x() != b->x())
                return a->x() < b->x();
            return qobject_cast<QLabel*>(a) == nullptr && qobject_cast<QLabel*>(b) != nullptr;
        });
        return children;
    }
};

// A panel label: its caption, or its accessible name where the caption is a drawing (the
// fraction bar) or a colour; not showing where a control covers it.
class LabelInterface final : public QAccessibleWidget {
public:
    explicit LabelInterface(PanelLabel* label) : QAccessibleWidget(label, QAccessible::StaticText)
    {
    }

    [[nodiscard]] QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        auto* label = static_cast<PanelLabel*>(widget());
        Form1Window* window = WindowOf(label);
        if (window != nullptr && label == window->LBL(10))
            return label->accessibleName() + ": " + PenColourName(*window);
        return label->accessibleName().isEmpty() ? label->text() : label->accessibleName();
    }

    [[nodiscard]] QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (Covered())
            s.offscreen = true;
        return s;
    }

private:
    [[nodiscard]] bool Covered() const
    {
        const QWidget* label = widget();
        const QWidget* parent = label->parentWidget();
        if (parent == nullptr)
            return false;
        const QObjectList& siblings = parent->children();
        return std::any_of(siblings.begin(), siblings.end(), [label, parent](QObject* object) {
            auto* w = qobject_cast<QWidget*>(object);
            return w != nullptr && w != label && qobject_cast<QLabel*>(w) == nullptr &&
                   !w->isWindow() && w->isVisibleTo(parent) &&
                   w->geometry().contains(label->geometry());
        });
    }

    // The caption of the colour option with the pen's colour.
    static QString PenColourName(Form1Window& window)
    {
        const Rgb pen = window.Picture1()->PenColour();
        for (std::size_t i = 0; i < OptionColours.size(); ++i) {
            if (OptionColours[i] == pen)
                return window.OPT(static_cast<int>(i))->text();
        }
        return QColor(pen.red, pen.green, pen.blue).name();
    }
};

// The a, f and zoom bars: their value is the parameter each sets, not the thumb's position.
class BarInterface final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit BarInterface(PanelScrollBar* bar) : QAccessibleWidget(bar, QAccessible::ScrollBar) {}

    [[nodiscard]] void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    [[nodiscard]] QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return Number(currentValue().toDouble());
        return QAccessibleWidget::text(t);
    }

    [[nodiscard]] QVariant currentValue() const override
    {
        // The parameter as last taken, while the thumb stands where it puts it (a typed 1.1
        // puts the thumb at the position of 1.0965); otherwise what the thumb's position sets.
        Form1Window* window = WindowOf(widget());
        if (window != nullptr) {
            const PlotState& state = window->State();
            for (int i = 0; i < 2; ++i) {
                const double taken = i == 0 ? state.ParamA : state.ParamF;
                if (Bar() == window->vsb(i) && taken > 0 &&
                    ValueToPosition(state, taken) == Bar()->value())
                    return taken;
            }
        }
        return At(Bar()->value());
    }
    void setCurrentValue(const QVariant& /*value*/) override {}
    [[nodiscard]] QVariant maximumValue() const override { return At(Bar()->maximum()); }
    [[nodiscard]] QVariant minimumValue() const override { return At(Bar()->minimum()); }
    [[nodiscard]] QVariant minimumStepSize() const override { return 0; }

private:
    [[nodiscard]] PanelScrollBar* Bar() const { return static_cast<PanelScrollBar*>(widget()); }

    // The parameter at a position of the bar.
    [[nodiscard]] QVariant At(int position) const
    {
        Form1Window* window = WindowOf(widget());
        if (window == nullptr)
            return position;
        const auto p = static_cast<std::int16_t>(position);
        if (Bar() == window->ZoomVSB())
            return ZoomMapping(p);
        if (Bar() == window->vsb(0) || Bar() == window->vsb(1))
            return PositionToValue(window->State(), p);
        return position;
    }
};

QAccessibleInterface* PanelInterface(const QString& /*className*/, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr)
        return nullptr;
    if (auto* window = dynamic_cast<Form1Window*>(widget))
        return new WindowInterface(window);
    if (WindowOf(widget) == nullptr)
        return nullptr;
    if (auto* label = dynamic_cast<PanelLabel*>(widget))
        return new LabelInterface(label);
    if (auto* bar = dynamic_cast<PanelScrollBar*>(widget))
        return new BarInterface(bar);
    // The picture is a drawing, named for it, not a bare container.
    if (widget == WindowOf(widget)->Picture1())
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    return nullptr;
}

} // namespace

void InstallPanelAccessibility()
{
    QAccessible::installFactory(&PanelInterface);
}

} // namespace lorvane
