#pragma once

#include <QWidget>

#include <functional>
#include <utility>

#include "ui/design/ColorScheme.h"

class QVBoxLayout;

namespace corvella {

// The place of one card in a dashboard body; it is as high as its card.
class DashboardCardSlotBase : public QWidget {
    Q_OBJECT

public:
    // The card in the slot, none until one is dropped in.
    QWidget* card() const { return card_; }

    void setColorScheme(ColorScheme scheme);
    ColorScheme colorScheme() const { return scheme_; }

protected:
    DashboardCardSlotBase(ColorScheme scheme, QWidget* parent);

    // Takes the card (in place of an earlier one, which is deleted).
    void placeCard(QWidget* card, std::function<void(ColorScheme)> restyle);

private:
    ColorScheme scheme_;
    QVBoxLayout* layout_;
    QWidget* card_ = nullptr;
    std::function<void(ColorScheme)> restyle_;
};

// A card's place with the card's inputs and callbacks as the body computed
// them. A card dropped in with setCard gets the current inputs at once and
// every later change of them, and every change of the colour scheme:
//
//     auto* card = new LayoutAndActionsCard(slot.callbacks(), slot.colorScheme());
//     slot.setCard(card);   // calls card->setInputs(...) and card->setColorScheme(...)
template <typename Inputs, typename Callbacks>
class DashboardCardSlot final : public DashboardCardSlotBase {
public:
    DashboardCardSlot(Inputs inputs, Callbacks callbacks, ColorScheme scheme, QWidget* parent = nullptr)
        : DashboardCardSlotBase(scheme, parent)
        , inputs_(std::move(inputs))
        , callbacks_(std::move(callbacks))
    {
    }

    const Inputs& inputs() const { return inputs_; }
    const Callbacks& callbacks() const { return callbacks_; }

    // Hands the inputs to the card, only when they differ from the last ones.
    void setInputs(Inputs inputs)
    {
        if (inputs_ == inputs) {
            return;
        }
        inputs_ = std::move(inputs);
        if (present_) {
            present_(inputs_);
        }
    }

    // `Card` is a widget with setInputs(const Inputs&) and
    // setColorScheme(ColorScheme).
    template <typename Card>
    void setCard(Card* card)
    {
        card->setInputs(inputs_);
        card->setColorScheme(colorScheme());
        present_ = [card](const Inputs& inputs) { card->setInputs(inputs); };
        placeCard(card, [card](ColorScheme scheme) { card->setColorScheme(scheme); });
    }

private:
    Inputs inputs_;
    Callbacks callbacks_;
    std::function<void(const Inputs&)> present_;
};

} // namespace corvella
