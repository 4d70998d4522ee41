/*
 * Turns store callbacks into text lines and position lists that a test can compare after the fact.
 * Each callback formats its arguments, and in places the cart's or product's current state,
 * straight away, so a line shows what was true at that moment and not what became of it later.
 * Positions go into separate lists that grow only with the kinds of event that carry them, so an
 * index into them is not an index into the lines. The recorder refers to its world's observers for
 * its whole life, so the world must outlive it.
 */
#pragma once
// A listener that keeps every store event as one line of text, in the order reported, with the
// state of the reporting component at the time of the call where it tells when the event came, and
// the positions of the payloads beside the lines. It adds itself to a world's observers and removes
// itself when it goes.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "store/GazeButton.h"
#include "store/StoreObservers.h"
#include "store/productSelect.h"
#include "store/shoppingCart.h"

namespace store::test {

class RecordingObserver : public StoreObserver {
public:
    explicit RecordingObserver(engine::World& world) : observers_(StoreObservers::of(world)) { observers_.add(*this); }
    // The observers are given this object's own address. A copy would never have been added, yet
    // its destructor would still ask to be removed.
    RecordingObserver(const RecordingObserver&) = delete;
    RecordingObserver& operator=(const RecordingObserver&) = delete;
    ~RecordingObserver() override { observers_.remove(*this); }

    std::vector<std::string> events;
    std::vector<engine::Vec3> samples;
    std::vector<engine::Vec3> places;  // of each purchase and removal, in order
    // Purchases, section jumps and pointer jumps all append here, in the order reported. After one
    // purchase and then one jump, the jump starts at from[1] but ends at to[0], because a purchase
    // adds nothing to the other list.
    std::vector<engine::Vec3> from;    // of each purchase and jump
    std::vector<engine::Vec3> to;      // of each jump

    // Keeps only the events after this call.
    void clear() {
        // The four position lists share a type and can be cleared in one loop; the lines are
        // strings and need their own call.
        for (auto* kept : {&samples, &places, &from, &to}) kept->clear();
        events.clear();
    }

    void itemBought(const shoppingCart& cart, const Purchase& p) override {
        // The number after "of" is the cart's size during the call, so it shows whether the item
        // was already in the list when the purchase was reported.
        events.push_back(fmt::format("bought {} {} #{} of {}", p.item.name(), p.price, p.index, cart.items().size()));
        places.push_back(p.place);
        from.push_back(p.from);
    }
    void itemRemoved(const shoppingCart& cart, const Removal& r) override {
        events.push_back(fmt::format("removed {} {} #{} leaves {}", r.name, r.price, r.index, cart.items().size()));
        places.push_back(r.place);
    }
    void itemRefused(const shoppingCart& cart, const engine::SceneObject& item, double price) override {
        // A refusal stores no position, so it does not shift the entries of later purchases and
        // removals.
        events.push_back(fmt::format("refused {} {} at {}", item.name(), price, cart.items().size()));
    }
    void panelChanged(const shoppingCart& cart, PanelStep step) override {
        // Indexed by the step's integer value, so the names must stay in the order of PanelStep
        // and cover all its values.
        static constexpr const char* names[] = {"Opened", "Closed", "PageShown"};
        events.push_back(fmt::format("panel {} to {}", names[static_cast<int>(step)], cart.pageEnd()));
    }
    void checkoutChanged(const shoppingCart& cart, CheckoutStep step) override {
        static constexpr const char* names[] = {"ToTill", "Cancelled", "Finished"};
        // The suffix appears only when the cart is not informing during the call, so a plain line
        // means the lock was held.
        events.push_back(
            fmt::format("checkout {}{}", names[static_cast<int>(step)], cart.informing() ? "" : " unlocked"));
    }
    void sampleLogged(const shoppingCart& cart, const engine::Vec3& point) override {
        // The cart must store a sample before it reports it: back() needs a non-empty list, and
        // the last entry has to be this very point.
        EXPECT_EQ(point, cart.samples().back());
        events.emplace_back("sample");
        samples.push_back(point);
    }
    void buttonTriggered(const GazeButton& button, ButtonCall call) override {
        const char* how = call == ButtonCall::Cancel ? " cancel" : "";
        events.push_back(fmt::format("button {}{}", button.object().name(), how));
    }
    void productGazed(const productSelect& product, bool gazedAt) override {
        events.push_back(fmt::format("gazed {} {}", product.object().name(), gazedAt ? "on" : "off"));
    }
    void productSelected(const productSelect& product) override {
        // Here the missing clone is marked, while productDeselected marks a clone that is still
        // there. A line without a suffix therefore means present on selection and gone on
        // deselection.
        const char* clone = product.productClone() ? "" : " without a clone";
        events.push_back(fmt::format("selected {}{}", product.object().name(), clone));
    }
    void productDeselected(const productSelect& product) override {
        const char* clone = product.productClone() ? " with its clone" : "";
        events.push_back(fmt::format("deselected {}{}", product.object().name(), clone));
    }
    void sectionJump(const SectionPanel&, std::string_view section, const engine::Vec3& f,
                     const engine::Vec3& t) override {
        events.push_back(fmt::format("section {}", section));
        from.push_back(f);
        to.push_back(t);
    }
    // The position is ignored, so a landing leaves the jump lists as sectionJump filled them.
    void sectionLanded(const SectionPanel&, std::string_view section, const engine::Vec3&) override {
        events.push_back(fmt::format("landed {}", section));
    }
    void pointerJump(const engine::Component&, const engine::SceneObject& moved, const engine::Vec3& f,
                     const engine::Vec3& t) override {
        events.push_back(fmt::format("pointer {}", moved.name()));
        from.push_back(f);
        to.push_back(t);
    }

private:
    StoreObservers& observers_;
};

}  // namespace store::test
