/*
 * Assembles header, step area and footer, and swaps the step view as the step model changes.
 * Footer clicks write the model; its stepChanged signal updates the indicator and footer and
 * requests a refresh, which then calls replaceStepView. That function deletes the old view, builds
 * the new one and, if a footer click asked for it, lays a fading picture of the old one on top.
 * Store changes take a shorter path: they update the footer and whichever step is shown without
 * rebuilding it. Commands from the steps go through send to the store's delegate.
 */
#include "ui/onboarding/OnboardingRootView.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

#include <algorithm>

#include "ui/BoxLayouts.h"
#include "ui/design/CorvellaEmblemBadge.h"
#include "ui/design/CorvellaHairline.h"
#include "ui/design/CorvellaPalette.h"
#include "ui/design/CorvellaPopoverBackdrop.h"
#include "ui/design/Motion.h"
#include "ui/design/PlainButton.h"
#include "ui/design/PlainLabel.h"
#include "ui/design/SoftShadow.h"
#include "ui/design/SystemColors.h"
#include "ui/onboarding/OnboardingPermissionStep.h"
#include "ui/onboarding/OnboardingStateModel.h"
#include "ui/onboarding/OnboardingStepIndicator.h"
#include "ui/onboarding/OnboardingWelcomeStep.h"

namespace corvella {

namespace {

// The steps are consecutive, and the footer relies on their order: Back and the forward button
// subtract or add 1, and visibility is decided by comparing with these values.
constexpr int welcomeStep = 0;
constexpr int permissionStep = 1;
constexpr int setupStep = 2;
constexpr Spring stepSpring{0.2, 0.85, 0};

PlainButton::Look textButtonLook(ColorScheme scheme, double horizontalPadding)
{
    return {.textStyle = {11, FontWeight::medium},
            .foreground = SystemColors::secondary(scheme),
            .horizontalPadding = horizontalPadding};
}

PlainButton::Look backButtonLook(ColorScheme scheme)
{
    return {.textStyle = {11.5, FontWeight::semibold},
            .foreground = SystemColors::primary(scheme),
            .shape = PlainButton::Shape::roundedRect,
            .cornerRadius = 7,
            .fill = SystemColors::withOpacity(SystemColors::primary(scheme), 0.08),
            .horizontalPadding = 12,
            .height = 28};
}

// The forward and finish buttons share one look; only the symbol differs.
PlainButton* makeProminentButton(const QString& text, std::string symbol, bool symbolTrails, double spacing,
                                 double shadowOpacity)
{
    auto* button = new PlainButton(text, {.textStyle = {11.5, FontWeight::semibold},
                                          .foreground = Qt::white,
                                          .symbol = std::move(symbol),
                                          .symbolPoints = 10.5,
                                          .symbolTrails = symbolTrails,
                                          .spacing = spacing,
                                          .shape = PlainButton::Shape::roundedRect,
                                          .cornerRadius = 7.5,
                                          .fill = CorvellaPalette::brand().base,
                                          .fillEnd = CorvellaPalette::brand().deep,
                                          .horizontalPadding = 14,
                                          .height = 28});
    // The shadow takes the brand colour, like the fill; the caller chooses its strength, 0.3 for
    // the forward button and 0.32 for the finish button.
    SoftShadow::apply(*button, SystemColors::withOpacity(CorvellaPalette::brand().base, shadowOpacity), 4, {0, 1});
    return button;
}

// Step 0 reads the same whatever the trust. On the permission step the title changes with it: Next
// while access is missing, Continue once it is granted.
QString forwardTitle(int step, bool isTrusted)
{
    if (step <= welcomeStep) {
        return QStringLiteral("Get Started");
    }
    return isTrusted ? QStringLiteral("Continue") : QStringLiteral("Next");
}

// Lists the store properties that call for a fresh setupContent. If a new field there comes from
// another property, add that property here, or an open setup step will keep showing the old value.
bool affectsSetup(StoreProperty property)
{
    switch (property) {
    case StoreProperty::allTerminals:
    case StoreProperty::enabledBundleIDs:
    case StoreProperty::installedBundleIDs:
    case StoreProperty::runningBundleIDs:
    case StoreProperty::launchAtLogin:
    case StoreProperty::shortcuts:
        return true;
    default:
        return false;
    }
}

} // namespace

// A picture of the step that left, fading out over the new one. Clicks go
// through it to the new step.
class OnboardingRootView::LeavingStep final : public QWidget {
public:
    LeavingStep(QPixmap picture, QWidget* parent)
        : QWidget(parent)
        , picture_(std::move(picture))
    {
        // The picture lies above the live step, so without this it would swallow clicks for as
        // long as the fade lasts.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    double opacity() const { return opacity_; }
    void setOpacity(double opacity)
    {
        opacity_ = opacity;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setOpacity(opacity_);
        painter.drawPixmap(0, 0, picture_);
    }

private:
    QPixmap picture_;
    double opacity_ = 1;
};

// The refresh callback takes the cross-fade wish with std::exchange, which also resets it, so one
// footer click buys one fade and a later change made elsewhere does not inherit it. The signals
// are connected last, once the indicator, footer and first step that their handlers use exist.
OnboardingRootView::OnboardingRootView(CorvellaStore& store, OnboardingStateModel& state,
                                       std::function<void(bool tileNow)> onDismiss, Scheduler& scheduler,
                                       ColorScheme scheme, QWidget* parent)
    : QWidget(parent)
    , store_(store)
    , state_(state)
    , onDismiss_(std::move(onDismiss))
    , scheduler_(scheduler)
    , scheme_(scheme)
    , replaceStep_([this] { replaceStepView(std::exchange(crossFadeRequested_, false)); })
    , crossFade_(scheduler, [this](double progress) { showCrossFade(progress); })
{
    QVBoxLayout* layout = BoxLayouts::column(0, this);
    layout->addWidget(makeHeader());
    layout->addWidget(new CorvellaHairline(scheme_));
    stepArea_ = new QGridLayout;
    stepArea_->setContentsMargins(22, 16, 22, 16);
    // The step area has the only stretch in the column, so it absorbs the height the header and
    // footer do not need.
    layout->addLayout(stepArea_, 1);
    layout->addWidget(new CorvellaHairline(scheme_));
    layout->addWidget(makeFooter());

    stepView_ = makeStepView();
    stepArea_->addWidget(stepView_, 0, 0);
    // The forward button was made without a title and all five buttons start unfiltered; this call
    // settles both for the first step.
    updateFooter();
    connect(&state_, &OnboardingStateModel::stepChanged, this, &OnboardingRootView::handleStepChange);
    connect(&store_, &CorvellaStore::changed, this, &OnboardingRootView::handleStoreChange);
}

// Defined here, where LeavingStep and the types the header merely declares are complete.
OnboardingRootView::~OnboardingRootView() = default;

QWidget* OnboardingRootView::makeHeader()
{
    auto* header = new QWidget;
    auto* layout = new QHBoxLayout(header);
    layout->setContentsMargins(20, 28, 20, 12);
    layout->setSpacing(8);
    layout->addWidget(new CorvellaEmblemBadge(22));
    layout->addWidget(PlainLabel::make(QStringLiteral("Corvella"),
                                       {{13, FontWeight::semibold, FontDesign::rounded}, SystemColors::primary(scheme_)}));
    layout->addStretch();
    indicator_ = new OnboardingStepIndicator(state_.step(), scheduler_, scheme_);
    layout->addWidget(indicator_);
    return header;
}

QWidget* OnboardingRootView::makeFooter()
{
    footer_ = new QWidget;
    auto* layout = new QHBoxLayout(footer_);
    layout->setContentsMargins(20, 12, 20, 12);
    layout->setSpacing(8);
    skip_ = new PlainButton(QStringLiteral("Skip Setup"), textButtonLook(scheme_, 0));
    back_ = new PlainButton(QStringLiteral("Back"), backButtonLook(scheme_));
    later_ = new PlainButton(QStringLiteral("Later"), textButtonLook(scheme_, 8));
    forward_ = makeProminentButton({}, "arrow.right", true, 5, 0.3);
    finish_ = makeProminentButton(QStringLiteral("Tile My Windows & Start"), "square.grid.3x2.fill", false, 6, 0.32);
    layout->addWidget(skip_);
    layout->addWidget(back_);
    layout->addStretch();
    layout->addWidget(later_);
    layout->addWidget(forward_);
    layout->addWidget(finish_);

    // Skipping and finishing end onboarding through the same callback and differ in the flag
    // alone.
    connect(skip_, &QAbstractButton::clicked, this, [this] { onDismiss_(false); });
    // Back is hidden below step 1, so a click on it does not lead under the welcome step.
    connect(back_, &QAbstractButton::clicked, this, [this] { moveToStep(state_.step() - 1); });
    connect(later_, &QAbstractButton::clicked, this, [this] { moveToStep(setupStep); });
    connect(forward_, &QAbstractButton::clicked, this, [this] { moveToStep(state_.step() + 1); });
    connect(finish_, &QAbstractButton::clicked, this, [this] { onDismiss_(true); });
    return footer_;
}

QWidget* OnboardingRootView::makeStepView()
{
    // At most one of these is set afterwards. handleStoreChange treats a null pointer as a step
    // that is not on screen.
    permissionStep_ = nullptr;
    setupStep_ = nullptr;
    const int step = state_.step();
    if (step == welcomeStep) {
        return new OnboardingWelcomeStep(scheduler_, scheme_);
    }
    // The first trust value is read here; later ones arrive through handleStoreChange.
    if (step == permissionStep) {
        auto* permission = new OnboardingPermissionStep(
            store_.isTrusted(), [this] { send([](CorvellaActionDelegate& delegate) { delegate.requestAccess(); }); },
            [this] { send([](CorvellaActionDelegate& delegate) { delegate.triggerRelaunchApp(); }); }, scheme_);
        permissionStep_ = permission;
        return permission;
    }
    // Any step other than 0 or 1 ends up here, which matches updateFooter showing the finish
    // button from step 2 upwards.
    auto* setup = new OnboardingSetupStep(
        setupContent(),
        [this](const std::string& bundleID) {
            // Capturing the identifier by reference works because send runs the command before it
            // returns.
            send([&bundleID](CorvellaActionDelegate& delegate) { delegate.triggerToggleTerminal(bundleID); });
        },
        [this] {
            // The wish is the opposite of what the store holds at the tap.
            send([this](CorvellaActionDelegate& delegate) {
                delegate.triggerSetLaunchAtLogin(!store_.launchAtLogin());
            });
        },
        scheme_);
    setupStep_ = setup;
    return setup;
}

// Used both to build the setup step and to refresh it, so the two cannot disagree. The values are
// positional and must follow the field order of Content.
OnboardingSetupStep::Content OnboardingRootView::setupContent() const
{
    return {store_.availableTerminals(), store_.enabledBundleIDs(),  store_.launchAtLogin(),
            store_.tileShortcutLabel(),  store_.zoomShortcutLabel(), store_.promoteShortcutLabel(),
            store_.rotateShortcutLabel()};
}

void OnboardingRootView::send(const std::function<void(CorvellaActionDelegate&)>& command) const
{
    // The delegate is looked up for each command, so one set or replaced after the step was built
    // is still the one that is used.
    if (auto* delegate = store_.delegate()) {
        command(*delegate);
    }
}

void OnboardingRootView::moveToStep(int step)
{
    // Returning here also keeps the cross-fade wish from being left set when no step change would
    // follow to use it up.
    if (step == state_.step()) {
        return;
    }
    // The wish has to be in place before the model changes, since the change sets off the refresh
    // that reads it. Code that writes the model directly leaves it unset, and the step is then
    // swapped without a fade.
    crossFadeRequested_ = true;
    state_.setStep(step);
}

void OnboardingRootView::handleStepChange()
{
    indicator_->setCurrentStep(state_.step());
    updateFooter();
    // The refresh carries no step number: makeStepView reads the model when it runs and so builds
    // the step that is current by then.
    replaceStep_.request();
}

void OnboardingRootView::handleStoreChange(StoreProperty property)
{
    // Trust matters to the footer as well as to the permission step, because it decides whether
    // Later is shown and what the forward button says.
    if (property == StoreProperty::isTrusted) {
        updateFooter();
        if (permissionStep_) {
            permissionStep_->setTrusted(store_.isTrusted());
        }
    }
    if (affectsSetup(property) && setupStep_) {
        setupStep_->setContent(setupContent());
    }
}

// Worked through: step 0 shows Skip Setup and Get Started. Step 1 shows Back, Later and Next
// without trust, or Back and Continue with it. Step 2 shows Back and the finish button.
void OnboardingRootView::updateFooter()
{
    const int step = state_.step();
    const bool trusted = store_.isTrusted();
    skip_->setVisible(step <= welcomeStep);
    back_->setVisible(step >= permissionStep);
    later_->setVisible(step == permissionStep && !trusted);
    forward_->setVisible(step < setupStep);
    forward_->setText(forwardTitle(step, trusted));
    finish_->setVisible(step >= setupStep);
}

void OnboardingRootView::replaceStepView(bool crossFade)
{
    // A fade still in progress is dropped first, so quick changes never stack two pictures.
    // Deleting the picture also clears the QPointer, and the check further down then tells whether
    // this change made a new one.
    crossFade_.stop();
    delete leavingStep_;
    if (crossFade && Motion::animationsEnabled()) {
        // The picture must be taken while the old view still exists. It is a child of this view,
        // as the step view is, so the geometry can be copied without conversion.
        leavingStep_ = new LeavingStep(stepView_->grab(), this);
        leavingStep_->setGeometry(stepView_->geometry());
    }
    // Deleting a widget also removes it from its layout, which frees the cell for the new view.
    delete stepView_;
    stepView_ = makeStepView();
    stepArea_->addWidget(stepView_, 0, 0);
    if (leavingStep_) {
        // A child added to a window that is already visible stays hidden until it is shown, and
        // raising it puts it above the step just added.
        leavingStep_->show();
        leavingStep_->raise();
        crossFade_.run(stepSpring);
    }
}

void OnboardingRootView::showCrossFade(double progress)
{
    // A callback that finds the transition no longer running marks the end of the fade, so the
    // picture goes away. The return matters, because leavingStep_ is null from then on.
    if (!crossFade_.isRunning()) {
        delete leavingStep_;
        return;
    }
    // The picture's opacity runs opposite to the progress: 0.25 gives 0.75. Clamping keeps it
    // between 0 and 1 if the spring overshoots.
    leavingStep_->setOpacity(1 - std::clamp(progress, 0.0, 1.0));
}

std::optional<double> OnboardingRootView::leavingStepOpacity() const
{
    // The picture exists exactly as long as its fade, so its absence means that none is running.
    if (!leavingStep_) {
        return std::nullopt;
    }
    return leavingStep_->opacity();
}

void OnboardingRootView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    CorvellaPopoverBackdrop::paint(painter, QRectF(rect()), scheme_);
    // Painted over the backdrop to darken the strip behind the footer. The footer is a direct
    // child, so its geometry is already in this widget's coordinates.
    painter.fillRect(footer_->geometry(), QColor::fromRgbF(0, 0, 0, scheme_ == ColorScheme::dark ? 0.14f : 0.03f));
}

} // namespace corvella
