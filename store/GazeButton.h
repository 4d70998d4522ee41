#pragma once
// The shared part of the gaze buttons that drive the shopping cart.
//
// A button is a gaze target: the scene binds the gaze pointer's enter, exit and click on its object
// to OnGazeEnter, OnGazeExit and OnGazeTrigger. It is white while looked at and grey otherwise, and
// besides the click it triggers itself on every frame in which it is looked at and one of its Fire
// buttons is held; the cart's informing lock and isBuying keep that to one action a second or one
// purchase per item flight. Each button says which Fire buttons it listens to, when a held button
// may act, and which cart operation its trigger calls. Without Cart a trigger does nothing; with it,
// the trigger is reported to the world's StoreObservers before the cart operation.
// A button hidden while looked at forgets the gaze, unless it is shown again within the same frame.

#include <cstdint>
#include <optional>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "store/StoreObserver.h"
#include "store/shoppingCart.h"

namespace store {

class GazeButton : public engine::Component {
public:
    engine::Ref<shoppingCart> Cart;

    void SetGazedAt(bool gazedAt);  // white while gazed at, grey otherwise; records the state
    void OnGazeEnter();             // the reticle came onto the button
    void OnGazeExit();              // the reticle left it
    void OnGazeTrigger();           // the button was clicked: its cart operation
    bool gazedAt() const { return isGazing; }

protected:
    enum class FireButtons { Fire2Only, Fire1OrFire2 };

    explicit GazeButton(FireButtons fireButtons) : fireButtons_(fireButtons) {}

    void start() override;
    void frame() override;
    void enabled() override;
    void disabled() override;

    virtual bool mayActWhileHeld(const shoppingCart&) const { return true; }  // checked on each frame
    virtual void trigger(shoppingCart& cart) = 0;                             // the button's cart operation
    virtual void reportMissingRequirements() const;
    void reportTrigger(ButtonCall call) const;  // to the world's observers

private:
    bool fireHeld() const;

    FireButtons fireButtons_;
    bool isGazing = false;
    std::optional<uint64_t> gazeHiddenInFrame_;  // the frame in which a gazed button was hidden
};

}  // namespace store
