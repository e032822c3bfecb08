/*
 * Presents the welcome page around a window-grid demo that a button switches between tidy and
 * messy. The canvas alone holds which of the two is shown; the caption and the button text are
 * derived from it after construction and after each toggle. The constructor builds the title, the
 * demo card and the pill row, and only then writes the texts, because the card builder creates the
 * widgets they go into.
 */
#include "ui/onboarding/OnboardingWelcomeStep.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <array>
#include <chrono>
#include <string_view>

#include "ui/BoxLayouts.h"
#include "ui/PlatformText.h"
#include "ui/design/BentoGlassCard.h"
#include "ui/design/CorvellaPalette.h"
#include "ui/design/Motion.h"
#include "ui/design/PlainButton.h"
#include "ui/design/PlainLabel.h"
#include "ui/design/SystemColors.h"
#include "ui/onboarding/OnboardingFeaturePill.h"
#include "ui/onboarding/OnboardingGridDemoCanvas.h"
#include "ui/onboarding/OnboardingStepLayout.h"

namespace corvella {

namespace {

using namespace std::chrono_literals;

constexpr Spring demoSpring{0.42, 0.8, 0};
// Replaces the spring when the user prefers reduced motion: a short ease with no bounce.
constexpr TimedCurve reducedMotionCurve{150ms, Motion::TimingCurve::easeInOut};

// Plain constants, so the table below can be constexpr; makePillRow converts them to the string
// types the pill takes.
struct FeaturePill {
    std::string_view symbol;
    const char* title;
};

constexpr std::array<FeaturePill, 3> featurePills{{
    {"ruler", "Exact Cell Gaps"},
    {"bolt.fill", "Event-Driven"},
    {"lock.shield", "100% Local"},
}};

} // namespace

OnboardingWelcomeStep::OnboardingWelcomeStep(Scheduler& scheduler, ColorScheme scheme, QWidget* parent)
    : QWidget(parent)
{
    OnboardingStepLayout::centredColumn(
        *this, 14,
        {OnboardingStepLayout::titleBlock(QStringLiteral("Precision Window Grids, Effortlessly"),
                                          PlatformText::word(PlatformWord::welcomeSubtitle), 410, scheme),
         makeDemoCard(scheduler, scheme), makePillRow(scheme)});
    // Must follow makeDemoCard, which sets the canvas, caption and button pointers read here.
    showDemoTexts();
}

bool OnboardingWelcomeStep::isTiled() const { return canvas_->isTiled(); }

QWidget* OnboardingWelcomeStep::makeDemoCard(Scheduler& scheduler, ColorScheme scheme)
{
    auto* card = new BentoGlassCard(CorvellaPalette::brand().base, false, 10, scheme);
    auto* content = new QWidget;
    QVBoxLayout* column = BoxLayouts::column(8, content);
    // The first argument is the opening state, tidy.
    canvas_ = new OnboardingGridDemoCanvas(true, scheduler, scheme);
    column->addWidget(canvas_);

    auto* captionRow = new QHBoxLayout;
    captionRow->setSpacing(8);
    // The caption and the button start empty, so their wording is kept in showDemoTexts alone.
    caption_ = PlainLabel::make({}, {{10, FontWeight::medium}, SystemColors::secondary(scheme)});
    toggle_ = new PlainButton(
        {}, {.textStyle = {10, FontWeight::semibold}, .foreground = CorvellaPalette::accentTextBlue(scheme)});
    // Connected with this step as the receiver, so Qt drops the connection when the step is
    // destroyed.
    connect(toggle_, &QAbstractButton::clicked, this, &OnboardingWelcomeStep::toggleDemo);
    captionRow->addWidget(caption_);
    captionRow->addStretch();
    captionRow->addWidget(toggle_);
    column->addLayout(captionRow);
    card->setContent(content);
    return card;
}

QWidget* OnboardingWelcomeStep::makePillRow(ColorScheme scheme)
{
    auto* row = new QWidget;
    QHBoxLayout* layout = BoxLayouts::row(8, row);
    for (const FeaturePill& pill : featurePills) {
        // Equal stretch: the pills share the row's width between them.
        layout->addWidget(new OnboardingFeaturePill(std::string(pill.symbol), QString::fromUtf8(pill.title), scheme),
                          1);
    }
    return row;
}

void OnboardingWelcomeStep::toggleDemo()
{
    // Both branches are converted explicitly because a spring and a timed curve are different
    // types, and the conditional needs a common one.
    const TransitionCurve curve =
        Motion::prefersReducedMotion() ? TransitionCurve(reducedMotionCurve) : TransitionCurve(demoSpring);
    // The texts are refreshed right after the canvas is told its new state, not when the animation
    // ends, so they rely on isTiled reporting the new state at once.
    canvas_->setTiled(!canvas_->isTiled(), curve);
    showDemoTexts();
}

// The caption describes the present state, while the button names the one a click leads to: a tidy
// grid is paired with "Preview Messy".
void OnboardingWelcomeStep::showDemoTexts()
{
    const bool tiled = canvas_->isTiled();
    caption_->setText(tiled ? QStringLiteral("Character-cell aligned 3×2 grid · 8pt uniform gaps")
                            : QStringLiteral("Messy overlapping terminal windows"));
    toggle_->setText(tiled ? QStringLiteral("Preview Messy") : QStringLiteral("Snap to Grid"));
}

} // namespace corvella
