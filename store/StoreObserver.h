#pragma once
// What happens during a shopping visit, as the store's components report it to whoever records the
// visit. A listener derives from StoreObserver and overrides the events it needs; every event does
// nothing by default. Listeners are registered in the world's StoreObservers (StoreObservers.h).
//
// Every event is called on the main thread, from inside the operation that made it happen, once the
// component's own state has changed, so what a listener reads from the component is the new state.
// References in the payloads are valid only during the call.
//
// The cart's events (shoppingCart):
//   itemBought       at the end of an accepted Buy: the item is in the lists and the totals are
//                    written; it is still at `from` and lands on `place` one second later
//   itemRemoved      at the end of an accepted removeItem: the item is out of the lists, the totals
//                    are written, the panel is refilled and the informing lock is held; its clone
//                    is destroyed at the end of the frame
//   checkoutChanged  at the end of an accepted CompletedCashOut (ToTill), CancelCashOut (Cancelled)
//                    or Finish (Finished), with the informing lock held; a cancel is accepted, and
//                    reported, whenever the lock is free, at the till or not; each accepted Finish
//                    is reported, the points file already written
//   itemRefused      when Buy turns a product's clone away because the cart holds kMaxItems items;
//                    the clone is destroyed at the end of the frame
//   panelChanged     at the end of an accepted ShowInfo (Opened), HideInfo (Closed), SigPagInfo or
//                    AntPagInfo (PageShown): the panel shows the page that ends at the cart's pageEnd()
//   sampleLogged     after LogPosition appended the point: `point` is the cart's last sample, the
//                    same value; a sample dropped for want of a main camera is not reported
// The gaze buttons' event (GazeButton and its family):
//   buttonTriggered  when a trigger reaches the cart, before the cart operation it calls, so the
//                    cart's events from it follow; a held Fire button triggers on every frame, so it
//                    comes every frame while held, whether the cart accepts the operation or not
// The products' events (productSelect):
//   productGazed     at the end of OnGazeEnter (true) and of OnGazeExit (false)
//   productSelected  at the end of a selectProduct that opened the close-up: both clones are made
//   productDeselected at the end of an OnGazeExit that closed an open close-up, after productGazed
// The navigation's events:
//   sectionJump      when the section teleport accepts a move to a section: the move has begun (the
//                    view fades out) and the player lands on `to` about two seconds later
//   sectionLanded    when that move has put the player on `to`, as the view fades back in
//   pointerJump      when the pointer teleport has put `moved` on a new spot; a held "Fire2" on the
//                    same spot moves nothing and reports nothing
// A study trial's panels (TrialPanel):
//   trialPanelDismissed  when the participant dismissed the panel by its OK button: it is hidden; once

#include <cstdint>
#include <string_view>

#include "engine/MathTypes.h"

namespace engine {
class Component;
class SceneObject;
}  // namespace engine

namespace store {

class GazeButton;
class SectionPanel;
class productSelect;
class shoppingCart;

struct Purchase {
    const engine::SceneObject& item;  // the product's clone, now the cart's
    double price;
    std::int64_t priceCents;  // the price in whole cents, as the cart's total counts it
    int index;                // the item's index in the cart's lists
    engine::Vec3 place;       // its place in the cart (world), where it lands
    engine::Vec3 from;        // where it flies from: the buy button's world position
};

struct Removal {
    std::string_view name;  // the removed clone's name; empty when the clone was already gone
    double price;
    std::int64_t priceCents;  // the price in whole cents, as the cart's total counts it
    int index;                // its index in the cart's lists before the removal
    engine::Vec3 place;       // the place it held in the cart (world)
};

enum class CheckoutStep { ToTill, Cancelled, Finished };

enum class PanelStep { Opened, Closed, PageShown };

enum class ButtonCall { Trigger, Cancel };  // OnGazeTrigger, or okButton's OnGazeTriggerCancel

class StoreObserver {
public:
    virtual ~StoreObserver() = default;

    virtual void itemBought(const shoppingCart& cart, const Purchase& purchase);  // see above for each
    virtual void itemRemoved(const shoppingCart& cart, const Removal& removal);
    virtual void checkoutChanged(const shoppingCart& cart, CheckoutStep step);
    virtual void itemRefused(const shoppingCart& cart, const engine::SceneObject& item, double price);
    virtual void panelChanged(const shoppingCart& cart, PanelStep step);
    virtual void sampleLogged(const shoppingCart& cart, const engine::Vec3& point);
    virtual void buttonTriggered(const GazeButton& button, ButtonCall call);
    virtual void productGazed(const productSelect& product, bool gazedAt);
    virtual void productSelected(const productSelect& product);
    virtual void productDeselected(const productSelect& product);
    // `section` is the name of the section's fields without Button or Point: "Milk", "Meat", …
    virtual void sectionJump(const SectionPanel& panel, std::string_view section, const engine::Vec3& from,
                             const engine::Vec3& to);
    virtual void sectionLanded(const SectionPanel& panel, std::string_view section, const engine::Vec3& at);
    virtual void pointerJump(const engine::Component& pointer, const engine::SceneObject& moved,
                             const engine::Vec3& from, const engine::Vec3& to);
    virtual void trialPanelDismissed(const engine::Component& panel, std::string_view kind);
};

}  // namespace store
