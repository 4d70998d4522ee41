/*
 * Gives every event an empty body, so a listener overrides just the events it wants and a report
 * can call any of them on any listener without a check. The parameters stay unnamed because
 * nothing reads them. An event added to the class needs a body here too, since a virtual function
 * that is not pure must be defined.
 */
#include "store/StoreObserver.h"

namespace store {

void StoreObserver::itemBought(const shoppingCart&, const Purchase&) {}
void StoreObserver::itemRemoved(const shoppingCart&, const Removal&) {}
void StoreObserver::checkoutChanged(const shoppingCart&, CheckoutStep) {}
void StoreObserver::itemRefused(const shoppingCart&, const engine::SceneObject&, double) {}
void StoreObserver::panelChanged(const shoppingCart&, PanelStep) {}
void StoreObserver::sampleLogged(const shoppingCart&, const engine::Vec3&) {}
void StoreObserver::buttonTriggered(const GazeButton&, ButtonCall) {}
void StoreObserver::productGazed(const productSelect&, bool) {}
void StoreObserver::productSelected(const productSelect&) {}
void StoreObserver::productDeselected(const productSelect&) {}
void StoreObserver::sectionJump(const SectionPanel&, std::string_view, const engine::Vec3&, const engine::Vec3&) {}
void StoreObserver::sectionLanded(const SectionPanel&, std::string_view, const engine::Vec3&) {}
void StoreObserver::pointerJump(const engine::Component&, const engine::SceneObject&, const engine::Vec3&,
                                const engine::Vec3&) {}
void StoreObserver::trialPanelDismissed(const engine::Component&, std::string_view) {}

}  // namespace store
