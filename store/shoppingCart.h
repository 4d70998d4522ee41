#pragma once
// The shopping cart: the state of one visit and the operations the cart's buttons call.
//
// The cart owns the bought items, each a triple (clone, place, price) at one index of its three
// lists, in purchase order. Buy flies a product's clone from its button to the placement marker
// `dest` and steps the marker on through the loading volume; removeItem takes an item out through
// the contents panel. The panel (ShowInfo, HideInfo, SigPagInfo, AntPagInfo) flies the items of one
// page of six to the display slots Item1 … Item6 and back. Panel operations and removals are
// accepted at most once a second (the informing lock), purchases one per item flight (isBuying).
//
// Two modes: in store mode (isLineal false) the cart samples the player's floor position every
// timeLapse seconds and moves the recorded places along with the cart; in shelf mode the shelf gaze
// sampler hands it the gaze points through LogPosition. Either way the samples are kept as heatmap
// pixel coordinates for the end of the visit. The back key returns to the scene "MainMenu".
// The recorded places lag the cart by its move since the last follow update (in shelf mode, where
// nothing follows, since start): a place taken in between is recorded less that move, and where one
// is compared or reported that move is added, so every place stays right while the cart moves. A
// flight aims at its place in the frame that carries it (the cart, a display slot), so it lands
// there even while that frame moves.
//
// The total is kept in whole cents, and totalprice is made from it, so it does not drift.
//
// Checkout: CompletedCashOut lays the items out on the till behind a fade and carries the player
// there; CancelCashOut puts them back into the cart (in shelf mode it carries the player back to
// where they stood before the till); Finish puts them back and, a second later, shows
// the heatmap of the visit's samples on HeatmapPlane. These too are held by the informing lock.
// Finish also saves the samples to a point file, so the visit's data outlives the scene.
//
// Every accepted purchase, removal, panel and checkout operation, every purchase refused for a full
// cart and every sample is reported to the world's StoreObservers.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/MathTypes.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/TextLabel.h"
#include "engine/audio/AudioSource.h"
#include "platform/CameraFader.h"
#include "store/FlightAim.h"
#include "store/SectionPanel.h"
#include "store/SlotStepper.h"
#include "store/StoreObserver.h"

namespace store {

class shoppingCart : public engine::Component {
public:
    static constexpr int kMaxItems = 36;  // a purchase is refused once the cart holds this many
    static constexpr int kPageSize = 6;   // items per page of the contents panel

    float totalprice = 0.0f;
    int total = 0;
    bool isLineal = true;
    engine::Ref<engine::SceneObject> dest;
    engine::Ref<engine::SceneObject> capacity;
    float incX = 0.1563f;
    float incY = 0.32f;
    float incZ = 0.1563f;
    float incCashX = 0.16f;
    float incCashZ = 0.16f;
    bool isBuying = false;
    engine::Ref<engine::TextLabel> TextNArt;
    engine::Ref<engine::TextLabel> TextPrecio;
    engine::Ref<engine::TextLabel> TextCashNArt;
    engine::Ref<engine::TextLabel> TextCashPrecio;
    engine::Ref<engine::SceneObject> CashOut;
    engine::Ref<engine::SceneObject> destCashOut;
    engine::Ref<engine::SceneObject> Lineal;
    engine::Ref<engine::SceneObject> Item1;
    engine::Ref<engine::SceneObject> Item2;
    engine::Ref<engine::SceneObject> Item3;
    engine::Ref<engine::SceneObject> Item4;
    engine::Ref<engine::SceneObject> Item5;
    engine::Ref<engine::SceneObject> Item6;
    engine::Ref<engine::SceneObject> antPag;
    engine::Ref<engine::SceneObject> sigPag;
    bool showing = false;
    int pointRadius = 40;
    engine::Ref<engine::SceneObject> HeatmapPlane;
    engine::Ref<engine::SceneObject> Plane;
    engine::Ref<engine::SceneObject> ColliderObj;
    engine::Ref<engine::SceneObject> CartOK;
    engine::Ref<engine::SceneObject> CartInfo;
    engine::Ref<engine::audio::AudioSource> AudioCaja;
    engine::Ref<engine::audio::AudioSource> AudioSelect;
    engine::Ref<engine::audio::AudioSource> AudioEliminar;
    engine::Ref<engine::SceneObject> ProgBar;
    engine::Ref<engine::SceneObject> CashTeleport;
    float timeLapse = 0.5f;
    engine::Ref<platform::CameraFader> CameraFade;
    engine::Ref<engine::SceneObject> TeleportButton;
    engine::Ref<engine::SceneObject> Cash;
    engine::Ref<SectionPanel> TeleportObject;               // the section teleport
    std::string pointFilePath = "Assets/PlayerPoints.txt";  // Finish saves the samples here, numbered if taken

    // Puts the clone objInst into the cart at price, flying it from ori; the cart owns it from here.
    // A refused clone is destroyed.
    void Buy(engine::SceneObject* objInst, double price, const engine::Transform* ori);
    void removeItem(int index);                      // removes the item of display slot index (1 to 6)
    void ShowInfo();                                 // opens the contents panel on the first page
    void HideInfo();                                 // closes the panel; the shown items fly back
    void SigPagInfo();                               // shows the next page
    void AntPagInfo();                               // shows the previous page
    void CompletedCashOut();                         // starts the till step: the items fly onto the till
    void CancelCashOut();                            // leaves the till; the items go back into the cart
    void Finish();                                   // ends the visit and shows its heatmap
    void LogPosition(const engine::Vec3& position);  // appends one sample, mapped to heatmap pixels
    engine::Routine WaitInforming();                 // holds the informing lock for one second

    const std::vector<engine::Ref<engine::SceneObject>>& items() const { return objBuyed; }  // clones
    // Each item's place in the cart (world), as it stood at the last follow update (in shelf mode, at start).
    const std::vector<engine::Vec3>& places() const { return objTrans; }
    const std::vector<double>& prices() const { return objPrice; }
    std::int64_t totalCents() const { return totalCents_; }              // the exact total; totalprice is made from it
    const std::vector<engine::Vec3>& samples() const { return points; }  // heatmap pixels, in order
    engine::Vec3 firstSlot() const { return firstTrans; }                // where the first item goes
    int pageEnd() const { return startItem; }  // index just past the last item the panel shows
    bool informing() const { return isInforming; }
    enum class Checkout { Shopping, AtTill, Finished };
    Checkout checkoutState() const;  // how far the visit has gone towards the till

protected:
    void start() override;
    void frame() override;
    void destroyed() override;

private:
    engine::Routine Move_Routine(engine::Ref<engine::Transform> transform, FlightAim from, FlightAim to, bool player);
    FlightAim inCart(const engine::Vec3& world);  // a point that moves with the cart
    engine::Routine FadeIn();
    engine::Routine MakeHeatmap();
    engine::Routine IncProgBar();

    void reportMissingRequirements();
    void followCart();
    engine::Vec3 unfollowedMove() const;
    std::vector<engine::Vec3> placesNow() const;
    engine::Vec3 firstSlotNow() const;
    void addToTotal(std::int64_t cents);
    void writeTotals();
    void stepDest();
    void placeDestOnFreeSlot();
    std::optional<LoadingVolume> loadingVolume() const;
    std::array<engine::Ref<engine::SceneObject>*, kPageSize> slots();
    void hideSlots();
    void fillPage(int from);
    void moveBack();
    void updatePageButtons();
    bool holds(const engine::SceneObject& object) const;
    bool atTill() const;
    void layOnTill();
    void carryPlayerToTill();
    void carryPlayerBackToShelf();
    void relayItems();
    void setPlayerMovement(bool on);
    void fadeInSoon();
    void showHeatmap();
    void reportCheckout(CheckoutStep step);

    bool finished_ = false;  // Finish was accepted
    void savePoints();
    static void playIfIdle(engine::audio::AudioSource* source);  // a sound already playing goes on

    std::vector<engine::Ref<engine::SceneObject>> objBuyed;
    std::vector<engine::Vec3> objTrans;
    std::vector<double> objPrice;
    engine::Vec3 firstTrans{0.0f};
    engine::Vec3 firstTransCashOut{0.0f};
    int startItem = 0;
    std::vector<engine::Vec3> points;
    engine::Ref<engine::audio::AudioSource> Audio;
    float lastUpdate = 0.0f;
    engine::Ref<engine::SceneObject> Player;
    bool isInforming = false;
    engine::Ref<engine::SceneObject> destClone;
    std::optional<engine::Vec3> shelfStand_;  // shelf mode: where the player stood before the carry to the till
    engine::Vec3 lastPosition{0.0f};
    bool cameraMissingReported_ = false;
    std::int64_t totalCents_ = 0;
};

}  // namespace store
