#pragma once
// A product on a shelf as a gaze target: green while looked at and red otherwise; while looked at
// its buy button and, if there is one, its shelf price label are shown. Selecting it (a held
// "Fire1" or a click) opens the close-up: the information panel, and clones of the product model
// and of its price tag at their display anchors. Looking away closes the close-up.
//
// The component owns the two clones: it destroys them when it replaces them, when the gaze leaves
// and when it goes itself, so there is never more than one clone of each at a time.
//
// The gaze coming and going, an opened close-up and a closed one are reported to the world's
// StoreObservers.

#include <memory>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace store {

class productSelect : public engine::Component {
public:
    engine::Ref<engine::SceneObject> canvasProductInfo;
    engine::Ref<engine::render::MeshRenderer> ProductInfo;     // optional: shows ProductInfoMat
    std::shared_ptr<engine::render::Material> ProductInfoMat;  // optional: the information picture
    engine::Ref<engine::SceneObject> product;                  // anchor of the product clone; active while open
    engine::Ref<engine::SceneObject> productPrice;             // anchor of the price tag clone
    engine::Ref<engine::SceneObject> productModel;
    engine::Ref<engine::SceneObject> priceModel;
    engine::Ref<engine::SceneObject> productPriceLineal;  // optional: the price label on the shelf
    engine::Ref<engine::SceneObject> BuyButton;
    engine::Ref<engine::audio::AudioSource> AudioOver;  // optional: played when the gaze comes

    void SetGazedAt(bool gazedAt);  // highlight, shelf price label and buy button; records the state
    void selectProduct();           // opens the close-up, making both clones anew
    void OnGazeEnter();             // highlights and plays AudioOver
    void OnGazeExit();              // stops AudioOver, closes the close-up and destroys the clones
    void OnGazeTrigger();           // selectProduct()

    bool gazedAt() const { return isGazing; }
    engine::SceneObject* productClone() const { return objInst.get(); }
    engine::SceneObject* priceClone() const { return objInstPrice.get(); }

protected:
    void start() override;
    void frame() override;
    void destroyed() override;

private:
    bool closeUpComplete() const;
    void reportMissingRequirements() const;
    void showInfoPicture();
    static void replaceClone(engine::Ref<engine::SceneObject>& clone, const engine::SceneObject& model,
                             engine::SceneObject& anchor, const engine::Quat& turn);
    static void destroyClone(engine::Ref<engine::SceneObject>& clone);
    static void setActive(const engine::Ref<engine::SceneObject>& object, bool active);

    bool isGazing = false;
    engine::Ref<engine::SceneObject> objInst;
    engine::Ref<engine::SceneObject> objInstPrice;
};

}  // namespace store
