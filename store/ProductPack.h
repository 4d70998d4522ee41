#pragma once
// A product's own data on the product object, which dresses the product's other objects at set-up:
// the pack on the product's MeshRenderer (a box the size of its BoxCollider, the pack picture on the
// front, -z, face and the pack colour on the others), or on the `pack` renderer when one is given:
// the product's own renderer, which the gaze highlight colours, is then a thin frame over the edges of
// the pack's front, drawn only while the product is looked at (setProductHighlight), so the highlight
// neither tints the pack nor leaves a mark like a price tag; the same pack on the product model, which is
// renamed "<brand> <productName> <amount>", the information picture on the info board (and as the
// close-up picture of the productSelect beside it), the price on the price tag, the name and price on
// the shelf label and the price on the buy button. The information picture is painted when the product
// is first selected (or its picture first asked for), not at set-up: a store has many products and a
// participant opens few, so the store loads without painting a card per product.
//
// The BoxCollider is the one source of the pack's size: without one that is reported, and the pack,
// the model and the info board stay undressed, while the texts, the price and the model's name are
// still handed out. Pictures are painted with the scene's font (fonts/DejaVuSans.ttf under the
// scenes folder), rasterised once per process for every pack, and once for all the packs with the
// same description and front size (PackPictureCache.h), drawn from one texture (PackTextures.h);
// without the font, or without a graphics context to hold the pictures, the pack shows its colour alone. The pack
// picture is ordered at set-up and painted, with those of the other packs set up meanwhile, when the first of them
// starts (PackPainter.h); until then the pack's material shows nothing.
//
// With several facings the collider spans them all: `facings` packs stand side by side across its
// width, kFacingGap apart, so the gaze finds the product on any of them; the model is one pack. A
// pack image, when given, is the front's picture in place of the painted one.
//
// The model's name is what a visit's records call a bought item, so the three texts are joined by
// single spaces with what an object name cannot hold replaced: a line break by a space, '/' by the
// fraction slash U+2044; a model whose texts are all empty keeps its name.

#include <memory>
#include <string>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/TextLabel.h"
#include "engine/paint/FontAtlas.h"
#include "engine/paint/ImageData.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "store/PackPicture.h"
#include "store/PackPictureCache.h"
#include "store/StoreObserver.h"
#include "store/buyButton.h"

namespace store {

inline constexpr float kFacingGap = 0.004f;  // metres between two facings of one product

class ProductPack : public engine::Component, private StoreObserver {
public:
    std::string productName = "Whole Milk";
    std::string brand = "Dairy Hill";
    std::string amount = "1 L";
    std::string description;  // a short line for the info picture
    double price = 1.0;       // a double holds every price to the cent; a float does not above 131,072
    engine::Color packColor{0.16f, 0.38f, 0.78f, 1.0f};
    engine::Color labelColor = engine::Color::white();  // the text on the pack
    int facings = 1;                                    // packs side by side across the collider
    std::string kind = "box";  // the pack's shape (PackShape.h); a box for a name it does not know
    int shelfRow = 0;          // the planogram's shelf row; 0: from the height
    int shelfColumn = 0;       // the planogram's position; 0: from the x order
    int aisle = 0;             // the planogram's aisle; 0: not from a planogram
    std::string side;          // the planogram's side of it: "left" or "right"
    std::string locale;        // the prices' money format (ShopLocale.h); "": the environment's
    std::string packImage;     // optional: a PNG or JPEG file for the front, inside the asset roots
    engine::Ref<engine::render::MeshRenderer> pack;       // optional: shows the pack instead of the own
                                                          // renderer, which then shows the highlight frame
    engine::Ref<engine::SceneObject> model;               // optional: dressed and renamed
    engine::Ref<engine::render::MeshRenderer> infoBoard;  // optional: shows the info picture
    engine::Ref<engine::TextLabel> priceTag;              // optional: the price
    engine::Ref<engine::TextLabel> shelfLabel;            // optional: "<productName>\n<price>"
    engine::Ref<engine::TextLabel> priceLabel;            // optional: the price, on the shelf edge
    engine::Ref<store::buyButton> buyButton;              // optional: sells at price

    std::string modelName() const;  // "<brand> <productName> <amount>", made a valid object name
    std::string priceText() const;  // the price in the locale's money format, the environment's for an unknown one

    // What set-up made; null or empty before it, or when it could not.
    const std::shared_ptr<const engine::render::Mesh>& packMesh() const { return mesh_; }  // one pack
    const std::shared_ptr<const engine::render::Mesh>& facingsMesh() const { return facingsMesh_; }
    const std::shared_ptr<engine::render::Material>& packMaterial() const { return material_; }
    const std::shared_ptr<engine::render::Material>& infoMaterial() const { return infoMaterial_; }
    // The pictures, shared by the packs that show the same: the pack's painted now if it is still ordered,
    // the info picture painted now if it is not yet.
    const engine::render::ImageData& packPicture();
    const engine::render::ImageData& infoPicture();

protected:
    void setUp() override;
    void start() override;
    void destroyed() override;

private:
    void handOutTexts();
    PackText packText() const;
    void dressPack();
    void dressPicture(engine::render::PixelSize size);
    void receivePicture(PackPictureCache::Picture picture);
    void dressModel();
    void dressInfoBoard();
    void productSelected(const productSelect& product) override;

    std::shared_ptr<const engine::render::Mesh> mesh_;
    std::shared_ptr<const engine::render::Mesh> facingsMesh_;
    std::shared_ptr<engine::render::Material> material_;
    std::shared_ptr<engine::render::Material> infoMaterial_;
    std::shared_ptr<const engine::render::ImageData> packPicture_;
    bool pictureOrdered_ = false;                                   // from the world's painter, not yet received
    std::shared_ptr<const engine::render::ImageData> infoPicture_;  // null until painted
    std::shared_ptr<const engine::render::FontAtlas> font_;
};

}  // namespace store
