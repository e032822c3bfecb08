/*
 * Runs the onboarding window and, while it is open, keeps the store's record of the accessibility
 * permission up to date. Showing sets the step, starts the watch and builds the window if there is
 * none. A timer and the platform's hints both lead to one recheck, which writes the store only on
 * a difference. The window reports hiding and palette changes back through callbacks: hiding ends
 * the watch, and a changed colour scheme replaces the root view.
 */
#include "ui/onboarding/OnboardingWindowController.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHideEvent>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <functional>
#include <utility>

#include "ui/design/MovableByBackground.h"

namespace corvella {

namespace {

using namespace std::chrono_literals;

constexpr auto pollInterval = 500ms;
constexpr auto firstRecheckAfterHint = 250ms;
constexpr auto secondRecheckAfterHint = 600ms;
constexpr int lastStep = 2;

// The top-level window that hosts the root view, movable by its background.
// It reports being hidden (its close button hides it) and changes of the
// application's palette.
class HostWindow final : public QWidget {
public:
    HostWindow(std::function<void()> onHidden, std::function<void()> onAppearanceChange)
        : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
        , onHidden_(std::move(onHidden))
        , onAppearanceChange_(std::move(onAppearanceChange))
    {
        // Qt sends the application palette change to the application object, not to this window,
        // hence the filter there. Qt removes it when the window is destroyed.
        qApp->installEventFilter(this);
        new MovableByBackground(*this);
    }

protected:
    void hideEvent(QHideEvent* event) override
    {
        // Spontaneous hides come from the window system (the window
        // minimised, say); the window is still open.
        if (!event->spontaneous()) {
            onHidden_();
        }
    }

    // An application-wide filter sees the events of other objects too, so the target is checked
    // first. The event is passed on to the base class, not consumed.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange) {
            onAppearanceChange_();
        }
        return QWidget::eventFilter(watched, event);
    }

private:
    std::function<void()> onHidden_;
    std::function<void()> onAppearanceChange_;
};

} // namespace

OnboardingWindowController::OnboardingWindowController(CorvellaStore& store, Accessibility& accessibility,
                                                       Scheduler& scheduler)
    : store_(store), accessibility_(accessibility), scheduler_(scheduler)
{
}

OnboardingWindowController::~OnboardingWindowController()
{
    // A shown window reports its hiding while it is destroyed; everything it
    // reports to still exists here.
    window_.reset();
    // Covers a watch that ran without a shown window, whose destruction reports nothing. If the
    // hiding has already stopped it, this does nothing.
    stopAccessibilityPolling();
}

void OnboardingWindowController::show(int startingAt)
{
    // Out-of-range steps are pulled in: -1 becomes 0 and 5 becomes 2. Set before the window is
    // built, so a new root view finds the right step.
    state_.setStep(std::clamp(startingAt, 0, lastStep));
    // Rechecks at once, so the store holds the current answer before the root view is first built
    // from it.
    startAccessibilityPolling();
    if (!window_) {
        buildWindow();
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void OnboardingWindowController::buildWindow()
{
    window_ = std::make_unique<HostWindow>([this] { windowWillClose(); }, [this] { followAppearance(); });
    window_->setWindowTitle(QStringLiteral("Welcome to Corvella"));
    window_->setFixedSize(OnboardingRootView::contentSize);
    // Must exist before showRootView, which adds the view to the window's layout.
    auto* layout = new QVBoxLayout(window_.get());
    layout->setContentsMargins(0, 0, 0, 0);
    showRootView(ColorSchemes::live());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // The content is centred; the window manager's frame goes around it.
        QRect content(QPoint(), OnboardingRootView::contentSize);
        // Uses the available area, which leaves out panels and docks. With no primary screen, the
        // placement is left to the window system.
        content.moveCenter(screen->availableGeometry().center());
        window_->setGeometry(content);
    }
}

void OnboardingWindowController::showRootView(ColorScheme scheme)
{
    if (rootView_) {
        // Not deleted at once: the change may arrive while one of its own
        // handlers runs.
        rootView_->hide();
        rootView_->deleteLater();
    }
    scheme_ = scheme;
    rootView_ = new OnboardingRootView(store_, state_, [this](bool tileNow) { dismiss(tileNow); }, scheduler_, scheme);
    window_->layout()->addWidget(rootView_);
}

void OnboardingWindowController::followAppearance()
{
    const ColorScheme scheme = ColorSchemes::live();
    // A palette change that keeps the scheme, a new accent colour for example, does not rebuild
    // the view.
    if (scheme != scheme_) {
        showRootView(scheme);
    }
}

void OnboardingWindowController::windowWillClose()
{
    stopAccessibilityPolling();
}

void OnboardingWindowController::dismiss(bool tileNow)
{
    // Hiding a visible window stops the watch again through windowWillClose, which is harmless
    // because stopping is guarded by polling_. The delegate is called last, once the window is out
    // of the way.
    stopAccessibilityPolling();
    if (window_) {
        window_->hide();
    }
    if (auto* delegate = store_.delegate()) {
        delegate->triggerCompleteOnboarding(tileNow);
    }
}

void OnboardingWindowController::startAccessibilityPolling()
{
    // Without this, a second show would leave the earlier timer and observer running with their
    // handles overwritten.
    stopAccessibilityPolling();
    recheckTrust();
    trustObserver_ = accessibility_.addTrustChangedObserver([this] { recheckAfterTrustHint(); });
    pollTimer_ = scheduler_.every(pollInterval, [this] { recheckTrust(); });
    polling_ = true;
}

void OnboardingWindowController::stopAccessibilityPolling()
{
    // Makes the cancelling and the removal below happen once per start, however often the watch is
    // stopped.
    if (!polling_) {
        return;
    }
    pollTimer_.cancel();
    pollTimer_ = {};
    accessibility_.removeTrustChangedObserver(trustObserver_);
    trustObserver_ = {};
    polling_ = false;
}

void OnboardingWindowController::recheckTrust()
{
    const bool trusted = accessibility_.isTrusted();
    // The store serves as the memory of the last answer, so repeated polls with the same answer
    // end here and a grant is announced once.
    if (trusted == store_.isTrusted()) {
        return;
    }
    // Written before the callback, so whatever the callback runs already reads the new trust.
    // Losing trust updates the store but calls nothing.
    store_.setIsTrusted(trusted);
    if (trusted && onAccessibilityGranted) {
        onAccessibilityGranted();
    }
}

void OnboardingWindowController::recheckAfterTrustHint()
{
    // Counted from the hint, the rechecks come at about 250 ms and 850 ms. Each hint schedules its
    // own pair, and the timer's polling goes on independently.
    std::weak_ptr<OnboardingWindowController*> weak = lifetime_;
    scheduler_.after(firstRecheckAfterHint, [weak] {
        const auto controller = weak.lock();
        if (!controller) {
            return;
        }
        (*controller)->recheckTrust();
        (*controller)->scheduler_.after(secondRecheckAfterHint, [weak] {
            // Checked a second time because the controller may be destroyed during the 600 ms
            // between the two rechecks.
            if (const auto stillThere = weak.lock()) {
                (*stillThere)->recheckTrust();
            }
        });
    });
}

} // namespace corvella
