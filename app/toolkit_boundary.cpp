// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#include "toolkit_boundary.h"

#include "commands.h"
#include "frame_fitting.h"
#include "panel_accessible.h"
#include "picture_clipboard.h"
#include "redraw_dispatch.h"
#include "window_style.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <type_traits>
#include <utility>

namespace lorvane {

void QtMessageBox::Show(std::string_view title, std::string_view text)
{
    if (beforeShow_)
        beforeShow_();
    QMessageBox box(QMessageBox::NoIcon, ToQString(title), ToQString(text), QMessageBox::Ok,
                    parent_);
    CentreMessageText(box);
    if (presenter_)
        presenter_(box);
    else
        box.exec();
}

namespace {

// The panel takes its control arrays as plain pointers; the window keeps the ownership.
template <class Interface, class Owned, std::size_t N>
std::array<Interface*, N> Pointers(const std::array<std::unique_ptr<Owned>, N>& owned)
{
    std::array<Interface*, N> out{};
    std::transform(owned.begin(), owned.end(), out.begin(), [](auto& p) { return p.get(); });
    return out;
}

// Hands every event of the application to `filter` first; it returns true to take the event.
class EventTap final : public QObject {
public:
    explicit EventTap(std::function<bool(QObject*, QEvent*)> filter) : filter_(std::move(filter))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override { return filter_(watched, event); }

private:
    std::function<bool(QObject*, QEvent*)> filter_;
};

TwipsScale ScreenScale()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return {96.0, 96.0};
    return {screen->logicalDotsPerInchX(), screen->logicalDotsPerInchY()};
}

} // namespace

Form1Window::Form1Window(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      scale_(ScreenScale()), msgBox_(this)
{
    CreateControls();
    ApplyPanelStyle(*this);
    NameForScreenReaders();
    form_ = std::make_unique<Form1>(
        Form1Controls{*this, *Picture1_, *ZoomVSB_, Pointers<ScrollBar>(vsb_), *VScroll3_,
                      Pointers<CommandButton>(BTN_), Pointers<TextBox>(TXT_),
                      Pointers<OptionButton>(OPT_), *LinePermitCHK_, *ImaginaryPermitCHK_,
                      Pointers<CheckBox>(chk_), Pointers<Label>(LBL_), msgBox_});
    msgBox_.SetBeforeShow([this] {
        // What the user gave while the handler ran, before the box shows, the window system
        // hands over now, and it waits for the box to close; once the box is shown, the box
        // takes the input.
        gate_.TakeInWaiting([this] { x11_.DeliverGivenInput(winId()); });
        for (PanelScrollBar* bar : Bars())
            bar->EndPress();
        Picture1_->ShowDrawing();
    });
    Connect();
    // The native window first, so that the frame is known where the platform knows it early.
    winId();
    Handle({"Form_load"}, [this] { Form_load(*form_); });
    // The first layout asked for the outer size before it placed the controls.
    FitOuterSize();
    // On the native window, before it is shown.
    mapHold_ = std::make_unique<X11MapHold>(*this, [this](QSize frame) {
        if (frame != fittedFrame_)
            FitOuterSize(frame);
    });

    // The focus opens on the first control of the tab order that can take it.
    for (QWidget* w : tabOrder_) {
        if (w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) != 0) {
            w->setFocus(Qt::OtherFocusReason);
            break;
        }
    }
}

Form1Window::~Form1Window()
{
    x11_.WatchDestroy(0, {});
    // Children die after this body; none of their last signals may reach the panel.
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

void Form1Window::CreateControls()
{
    // Before any control exists, so that none gets Qt's own interface first.
    InstallPanelAccessibility();
    // Creation order is the tab order the window starts with.
    enum class Kind { Btn, Pic, Lbl, Txt, Opt, Chk, LineChk, ImagChk, Zoom, VS3, Vsb };
    struct Entry {
        Kind kind;
        int first;
        int last;
    };
    static constexpr std::array<Entry, 22> order{{
        {Kind::Btn, 0, 1},   {Kind::Pic, 0, 0},     {Kind::Btn, 2, 7},     {Kind::Lbl, 0, 4},
        {Kind::Txt, 0, 6},   {Kind::Lbl, 5, 5},     {Kind::Opt, 0, 5},     {Kind::Lbl, 6, 7},
        {Kind::Opt, 6, 6},   {Kind::Btn, 9, 10},    {Kind::LineChk, 0, 0}, {Kind::Btn, 8, 8},
        {Kind::Lbl, 8, 12},  {Kind::Zoom, 0, 0},    {Kind::VS3, 0, 0},     {Kind::Vsb, 0, 1},
        {Kind::Btn, 11, 11}, {Kind::Chk, 0, 4},     {Kind::Lbl, 15, 15},   {Kind::Lbl, 13, 14},
        {Kind::Lbl, 16, 20}, {Kind::ImagChk, 0, 0},
    }};

    // Every control but the picture: the widget, its adapter, and its place in the tab order.
    const auto create = [this]<class Adapter>(std::unique_ptr<Adapter>& slot) {
        using Widget = std::remove_pointer_t<decltype(std::declval<Adapter&>().Native())>;
        auto* w = new Widget(this);
        slot = std::make_unique<Adapter>(w, scale_);
        tabOrder_.push_back(w);
    };
    for (const Entry& e : order) {
        for (int i = e.first; i <= e.last; ++i) {
            const auto at = Index(i);
            switch (e.kind) {
            case Kind::Btn:
                create(BTN_[at]);
                break;
            case Kind::Pic:
                Picture1_ = new PictureWidget(scale_, this);
                tabOrder_.push_back(Picture1_);
                break;
            case Kind::Lbl:
                create(LBL_[at]);
                break;
            case Kind::Txt:
                create(TXT_[at]);
                break;
            case Kind::Opt:
                create(OPT_[at]);
                break;
            case Kind::Chk:
                create(chk_[at]);
                break;
            case Kind::LineChk:
                create(LinePermitCHK_);
                break;
            case Kind::ImagChk:
                create(ImaginaryPermitCHK_);
                break;
            case Kind::Zoom:
                create(ZoomVSB_);
                break;
            case Kind::VS3:
                create(VScroll3_);
                break;
            case Kind::Vsb:
                create(vsb_[at]);
                break;
            }
        }
    }
    for (auto& option : OPT_)
        option->Native()->installEventFilter(this);
    // Labels are painted on the window itself, beneath every control.
    for (auto& label : LBL_)
        label->Native()->lower();
    ApplyTabOrder();
}

void Form1Window::NameForScreenReaders()
{
    // Captions stay as they are; these only add what a symbol or an empty caption cannot say.
    Picture1_->setAccessibleName("Curve picture");
    Picture1_->setAccessibleDescription("Move the pointer over it to read x and y");
    ZoomVSB_->Native()->setAccessibleName("zoom");
    vsb_[0]->Native()->setAccessibleName("a");
    vsb_[1]->Native()->setAccessibleName("f");
    TXT_[0]->Native()->setAccessibleName("a");
    TXT_[1]->Native()->setAccessibleName("f");
    TXT_[4]->Native()->setAccessibleName("x under the pointer");
    TXT_[5]->Native()->setAccessibleName("y under the pointer");
    BTN_[0]->SetSpokenPurpose("sign of a");
    BTN_[1]->SetSpokenPurpose("sign of f");
    BTN_[3]->SetSpokenPurpose("function of theta");
    BTN_[4]->SetSpokenPurpose("reciprocal");
    BTN_[5]->SetSpokenPurpose("function of 2 theta");
    chk_[0]->Native()->setAccessibleName("oval and twin curves selected");
    chk_[1]->Native()->setAccessibleName("twin and remnis selected");
    chk_[4]->Native()->setAccessibleName("lorvane selected");
    LBL_[10]->Native()->setAccessibleName("pen colour");
    LBL_[3]->Native()->setAccessibleName("fraction bar");
}

void Form1Window::Connect()
{
    installEventFilter(this);
    inputTap_ = std::make_unique<EventTap>(
        [this](QObject* watched, QEvent* event) { return AccessKey(watched, event); });
    for (std::size_t i = 0; i < BTN_.size(); ++i) {
        const auto index = static_cast<std::int16_t>(i);
        connect(BTN_[i]->Native(), &QPushButton::clicked, this, [this, index] {
            Handle({"BTN_Click", index}, [this, index] { BTN_Click(*form_, index); });
        });
    }
    for (std::size_t i = 0; i < OPT_.size(); ++i) {
        const auto index = static_cast<std::int16_t>(i);
        connect(OPT_[i]->Native(), &QRadioButton::toggled, this, [this, index](bool selected) {
            if (selected)
                Handle({"OPT_Click", index}, [this, index] { OPT_Click(*form_, index); });
        });
    }
    for (std::size_t i = 0; i < vsb_.size(); ++i) {
        const auto index = static_cast<std::int16_t>(i);
        connect(vsb_[i]->Native(), &QScrollBar::valueChanged, this, [this, index] {
            Handle({"vsb_change", index}, [this, index] { vsb_change(*form_, index); });
        });
    }
    connect(ZoomVSB_->Native(), &QScrollBar::valueChanged, this,
            [this] { Handle({"zoomvsb_change"}, [this] { zoomvsb_change(*form_); }); });
    Picture1_->SetMouseMoved([this](std::int16_t Key, std::int16_t Shift, float X, float Y) {
        Handle({"Picture1_MouseMove"},
               [this, Key, Shift, X, Y] { Picture1_MouseMove(*form_, Key, Shift, X, Y); });
    });
    OfferPictureCopy(*Picture1_, [this] {
        Handle({"CopyToClipboard"},
               [this] { CopyToClipboard(Picture1_->Image(), Picture1_->devicePixelRatioF()); });
    });
}

bool Form1Window::AccessKey(QObject* watched, QEvent* event)
{
    // Every key goes to the focus widget as a shortcut override just before the shortcuts try it.
    if (event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        lastRelease_ = {key->key(), key->timestamp()};
        return false;
    }
    if (event->type() == QEvent::ShortcutOverride) {
        // A held key repeats as a release and a press with the release's own time stamp; Qt
        // tells so only when it sees both at once, which a busy program does not always.
        const auto* key = static_cast<QKeyEvent*>(event);
        lastKeyRepeated_ =
            key->isAutoRepeat() || (key->timestamp() != 0 && lastRelease_.key == key->key() &&
                                    lastRelease_.timestamp == key->timestamp());
        return false;
    }
    if (event->type() != QEvent::Shortcut)
        return false;
    auto* const button = std::find_if(BTN_.begin(), BTN_.end(),
                                      [watched](const auto& b) { return b->Native() == watched; });
    // Two buttons with one key: Qt moves the focus between them, as it should.
    if (button == BTN_.end() || static_cast<QShortcutEvent*>(event)->isAmbiguous())
        return false;
    const bool repeated = lastKeyRepeated_;
    lastKeyRepeated_ = false;
    if (!repeated)
        (*button)->Native()->click();
    return true;
}

void Form1Window::DestroyedOutside()
{
    // Nothing the user sent before runs; a box still open goes with the window, and the handler
    // that opened it returns before the program ends.
    gate_.SetOpen(false);
    if (QWidget* box = QApplication::activeModalWidget())
        box->close();
    close();
}

void Form1Window::Handle(EventGate::Call call, std::function<void()> handler)
{
    gate_.Run(call, std::move(handler));
}

std::vector<PanelScrollBar*> Form1Window::Bars() const
{
    return {ZoomVSB_->Native(), vsb_[0]->Native(), vsb_[1]->Native(), VScroll3_->Native()};
}

QSize Form1Window::FrameExtra() const
{
    // The platform's own account, not the widget's copy of it, which Qt renews only when the
    // window moves: a window manager that answers no resize moves nothing. It is what the window
    // manager wrote, which any client can write.
    const QWindow* native = windowHandle();
    const QScreen* shown = screen();
    if (native == nullptr || shown == nullptr)
        return {0, 0};
    const QMargins told = native->frameMargins();
    const std::optional<QMargins> frame =
        PossibleFrame(told.left(), told.right(), told.top(), told.bottom(), shown->virtualSize());
    return frame ? QSize(frame->left() + frame->right(), frame->top() + frame->bottom())
                 : QSize(0, 0);
}

void Form1Window::SetOuterWidth(double twips)
{
    outerAsked_.setWidth(scale_.PixelsX(twips));
    FitOuterSize();
}

void Form1Window::SetOuterHeight(double twips)
{
    outerAsked_.setHeight(scale_.PixelsY(twips));
    FitOuterSize();
}

void Form1Window::FitOuterSize(std::optional<QSize> frame)
{
    if (outerAsked_.width() <= 0 || outerAsked_.height() <= 0)
        return;
    fittedFrame_ = frame.value_or(FrameExtra());
    const QRect content = childrenRect();
    const FrameFit fit = FitFrame(outerAsked_, fittedFrame_,
                                  QSize(std::max(0, content.x() + content.width()),
                                        std::max(0, content.y() + content.height())));
    frameExcess_ = fit.excess;
    // Fixed, so that no window manager offers to resize or maximise it: the layout is in twips.
    setFixedSize(fit.client);
    // Where the window was made another size past its limits, unchanged limits resize nothing.
    resize(fit.client);
}

// The outer size less what a frame too large for it added: what the window reports with a
// frame that fits, so that the grid keeps its units under any frame.
double Form1Window::OuterWidth() const
{
    return scale_.TwipsX(width() + FrameExtra().width() - frameExcess_.width());
}

double Form1Window::OuterHeight() const
{
    return scale_.TwipsY(height() + FrameExtra().height() - frameExcess_.height());
}

bool Form1Window::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    // A title bar the program cannot strip of its maximise button (Qt's own, on Wayland) still
    // asks for the state: it is given up at once, so that no restore button follows.
    if (event->type() == QEvent::WindowStateChange && windowState().testFlag(Qt::WindowMaximized))
        setWindowState(windowState() & ~Qt::WindowMaximized);
    // The frame is known only once the window is shown: on Wayland when the native window is
    // (ShowToParent, before the first expose), on X11 when the window manager has framed it
    // (the first move).
    const auto type = event->type();
    if (type == QEvent::Show)
        x11_.WatchDestroy(winId(), [this] { DestroyedOutside(); });
    if ((type == QEvent::Show || type == QEvent::ShowToParent || type == QEvent::Move) &&
        FrameExtra() != fittedFrame_)
        FitOuterSize();
    return handled;
}

bool Form1Window::eventFilter(QObject* watched, QEvent* event)
{
    // By the Exit button or the title bar: what the user sent before it runs no more.
    if (watched == this && (event->type() == QEvent::Close || event->type() == QEvent::Show))
        gate_.SetOpen(event->type() == QEvent::Show);
    // The option group is one tab stop, and Tab lands on its selected button.
    if (event->type() == QEvent::FocusIn) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        auto* option = qobject_cast<QRadioButton*>(watched);
        if (option != nullptr && !option->isChecked() &&
            (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)) {
            for (auto& other : OPT_) {
                if (other->Native()->isChecked()) {
                    other->Native()->setFocus(reason);
                    break;
                }
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Form1Window::SetTitle(std::string_view title)
{
    setWindowTitle(ToQString(title));
}

void Form1Window::SetTabIndex(Control& control, std::int16_t position)
{
    const auto* qtControl = dynamic_cast<const QtWidgetControl*>(&control);
    if (qtControl == nullptr)
        return;
    QWidget* widget = qtControl->Widget();
    const auto found = std::find(tabOrder_.begin(), tabOrder_.end(), widget);
    if (found == tabOrder_.end())
        return;
    tabOrder_.erase(found);
    const auto at =
        std::min(static_cast<std::size_t>(std::max<std::int16_t>(position, 0)), tabOrder_.size());
    tabOrder_.insert(tabOrder_.begin() + static_cast<std::ptrdiff_t>(at), widget);
    ApplyTabOrder();
}

void Form1Window::ApplyTabOrder()
{
    for (std::size_t i = 1; i < tabOrder_.size(); ++i)
        QWidget::setTabOrder(tabOrder_[i - 1], tabOrder_[i]);
}

void Form1Window::Close()
{
    close();
}

void Form1Window::SetMessagePresenter(std::function<void(QMessageBox&)> presenter)
{
    msgBox_.SetPresenter(std::move(presenter));
}

} // namespace lorvane
