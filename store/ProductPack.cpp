#include "store/ProductPack.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "codec/ContainedPath.h"
#include "codec/EchoText.h"
#include "engine/BoxCollider.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TextLabel.h"
#include "engine/World.h"
#include "engine/paint/Color32.h"
#include "engine/paint/FontAtlas.h"
#include "engine/paint/ImageData.h"
#include "engine/paint/RenderError.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/Primitives.h"
#include "engine/render/Texture.h"
#include "store/PackImage.h"
#include "store/PackPainter.h"
#include "store/PackPicture.h"
#include "store/PackPictureCache.h"
#include "store/PackShape.h"
#include "store/PackTextures.h"
#include "store/PriceText.h"
#include "store/ShopLocale.h"
#include "store/StoreLogTexts.h"
#include "store/StoreObservers.h"
#include "store/productSelect.h"

namespace store {

namespace {

using engine::render::FontAtlas;
using engine::render::ImageData;
using engine::render::Material;
using engine::render::Mesh;
using engine::render::MeshRenderer;

constexpr int kFontPixels = 64;  // the atlas's em; pack texts are drawn at about this size and smaller

// One atlas per font file for the whole process. A font that cannot be read is reported by the first
// pack that asks for it, and not again while that pack lives: a scene of many products says it once.
class PackFonts {
public:
    std::shared_ptr<const FontAtlas> get(const std::filesystem::path& file, const engine::Component& asking) {
        const std::lock_guard lock(guard_);
        if (auto it = fonts_.find(file); it != fonts_.end()) return it->second;
        if (auto it = failures_.find(file); it != failures_.end() && it->second) return nullptr;
        try {
            return fonts_.emplace(file, std::make_shared<const FontAtlas>(file, kFontPixels)).first->second;
        } catch (const engine::render::RenderError& e) {
            failures_[file] = engine::Ref<const engine::Component>(&asking);
            asking.log().error(fmt::format(fmt::runtime(log_texts::kNoPackFont), asking.object().path(), e.what()),
                               &asking.object());
            return nullptr;
        }
    }

private:
    std::mutex guard_;
    std::map<std::filesystem::path, std::shared_ptr<const FontAtlas>> fonts_;
    std::map<std::filesystem::path, engine::Ref<const engine::Component>> failures_;
};

PackFonts& packFonts() {
    static PackFonts fonts;
    return fonts;
}

engine::Vec2 marginUv(engine::render::PixelSize picture) {
    const float texel = kPackPictureMargin / 2.0f + 0.5f;
    return {texel / static_cast<float>(picture.width), texel / static_cast<float>(picture.height)};
}

// Packs and cards are solid: under a blending shader they would let labels behind them show through.
std::shared_ptr<Material> solidMaterial(const std::string& shader) {
    auto material = std::make_shared<Material>(shader);
    material->setBlended(false);
    return material;
}

// The picture as the material's main texture when there is one and a context to hold it, else `plain`.
void showPicture(Material& material, const ImageData* picture, engine::Color plain) {
    if (!picture || picture->pixels.empty() || !engine::render::GraphicsContext::hasCurrent()) {
        material.setColor(plain);
        return;
    }
    auto texture = engine::render::makeTexture(*picture);
    texture->setWrapMode(engine::render::WrapMode::Clamp);
    material.setMainTexture(std::move(texture));
}

// Meshes gathered into one, each part moved `dx` along x and its indices past the vertices before it.
class MeshParts {
public:
    void add(const Mesh& part, float dx = 0.0f) {
        const auto first = static_cast<uint32_t>(positions_.size());
        for (const uint32_t i : part.indices()) indices_.push_back(first + i);
        for (const engine::Vec3& p : part.positions()) positions_.push_back(p + engine::Vec3(dx, 0.0f, 0.0f));
        normals_.insert(normals_.end(), part.normals().begin(), part.normals().end());
        uvs_.insert(uvs_.end(), part.uvs().begin(), part.uvs().end());
    }
    Mesh mesh(const char* name) && {
        Mesh joined(name);
        joined.setPositions(std::move(positions_));
        joined.setNormals(std::move(normals_));
        joined.setUvs(std::move(uvs_));
        joined.setIndices(std::move(indices_));
        return joined;
    }

private:
    std::vector<engine::Vec3> positions_;
    std::vector<engine::Vec3> normals_;
    std::vector<engine::Vec2> uvs_;
    std::vector<uint32_t> indices_;
};

// A thin frame over the edges of the pack's front, a little before it: what the product's highlight
// colours when the pack itself is shown by another renderer. It lies within the pack's outline, so it
// neither reaches into the shelf nor reads as a tag on the shelf edge.
Mesh highlightFrame(const engine::Vec3& center, const engine::Vec3& size) {
    constexpr float kBar = 0.006f;
    constexpr float kDepth = 0.004f;
    const engine::Vec3 half = glm::abs(size) / 2.0f;
    const float z = center.z - half.z - kDepth / 2;
    const engine::Vec3 across{2 * half.x, kBar, kDepth}, up{kBar, 2 * half.y, kDepth};
    const std::pair<engine::Vec3, engine::Vec3> bars[] = {
        {{center.x, center.y + half.y - kBar / 2, z}, across},
        {{center.x, center.y - half.y + kBar / 2, z}, across},
        {{center.x - half.x + kBar / 2, center.y, z}, up},
        {{center.x + half.x - kBar / 2, center.y, z}, up},
    };
    MeshParts frame;
    for (const auto& [middle, extent] : bars) frame.add(packBox(middle, extent, engine::Vec2(0.5f)));
    return std::move(frame).mesh("HighlightFrame");
}

// One pack of a row of `count` facings that fills a box of `size` across.
engine::Vec3 onePack(const engine::Vec3& size, int count) {
    const float gaps = static_cast<float>(count - 1) * kFacingGap;
    return {std::max(size.x - gaps, 0.0f) / static_cast<float>(count), size.y, size.z};
}

// `count` copies of one pack side by side along x, centred where the pack is.
Mesh facingRow(const Mesh& pack, float width, int count) {
    MeshParts row;
    const float step = width + kFacingGap;
    for (int i = 0; i < count; ++i)
        row.add(pack, (static_cast<float>(i) - static_cast<float>(count - 1) / 2.0f) * step);
    return std::move(row).mesh("Facings");
}

MeshRenderer& rendererOf(engine::SceneObject& object) {
    if (auto* renderer = object.getComponent<MeshRenderer>()) return *renderer;
    return object.addComponent<MeshRenderer>();
}

// Object names are one step of a path: no '/', no control characters, never "." or "..".
std::string asObjectName(const std::vector<const std::string*>& parts) {
    std::string name;
    for (const std::string* part : parts) {
        std::string clean;
        for (const char c : *part) {
            if (c == '/')
                clean += "\u2044";  // a fraction slash reads as the slash of "1/2 L"
            else
                clean += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
        }
        const size_t first = clean.find_first_not_of(' ');
        if (first == std::string::npos) continue;
        clean = clean.substr(first, clean.find_last_not_of(' ') - first + 1);
        if (!name.empty()) name += ' ';
        name += clean;
    }
    return name == "." || name == ".." ? std::string() : name;
}

// The folders the pack's image may come from: the world's asset roots, and the scene file's own folder
// for a scene kept outside the scenes folder (whose planogram's images are checked against that folder).
std::vector<std::filesystem::path> imageRoots(const engine::SceneObject& object) {
    std::vector<std::filesystem::path> roots = object.world().scenes().assetRoots();
    const std::filesystem::path& sceneFile = object.scene().file();
    if (!sceneFile.empty() && !codec::isWithin(roots.front(), sceneFile.parent_path()))
        roots.push_back(sceneFile.parent_path());
    return roots;
}

// Refuses, on the name alone, an image outside every folder the pack's images may come from.
void checkImageInside(const std::string& packImage, const engine::SceneObject& object) {
    const std::vector<std::filesystem::path> roots = imageRoots(object);
    const std::filesystem::path file = std::filesystem::absolute(packImage).lexically_normal();
    if (std::ranges::any_of(roots, [&](const auto& root) { return codec::isWithin(root, file); })) return;
    std::string folders;
    for (const std::filesystem::path& root : roots)
        folders += (folders.empty() ? "\"" : "\", \"") + codec::echo(root.string());
    throw engine::render::RenderError("packImage \"" + codec::echo(packImage) + "\" lies outside " + folders + "\"");
}

}  // namespace

std::string ProductPack::modelName() const { return asObjectName({&brand, &productName, &amount}); }

std::string ProductPack::priceText() const { return currencyText(price, shopLocale(locale).value_or(std::locale())); }

const ImageData& ProductPack::packPicture() {
    static const ImageData none;
    if (pictureOrdered_) PackPainter::of(world()).paintOrdered();
    return packPicture_ ? *packPicture_ : none;
}

const ImageData& ProductPack::infoPicture() {
    static const ImageData none;
    if (!infoPicture_ && font_ && infoBoard) {
        const PackText text = packText();
        infoPicture_ =
            packPictures().get(*font_, PictureKind::Info, text, {}, [&] { return paintInfoPicture(*font_, text); });
        if (infoMaterial_) showPicture(*infoMaterial_, infoPicture_.get(), engine::Color::white());
    }
    return infoPicture_ ? *infoPicture_ : none;
}

void ProductPack::setUp() {
    handOutTexts();
    if (!getComponent<engine::BoxCollider>()) {
        log().error(fmt::format(fmt::runtime(log_texts::kNoPackCollider), object().path()), &object());
        return;
    }
    dressPack();
    dressModel();
    dressInfoBoard();
}

void ProductPack::handOutTexts() {
    const std::string priced = priceText();
    if (priceTag) priceTag->text = priced;
    if (shelfLabel) shelfLabel->text = productName + "\n" + priced;
    if (priceLabel) priceLabel->text = priced;
    if (buyButton) buyButton->price = price;
    if (const std::string name = modelName(); model && !name.empty()) model->setName(name);
}

void ProductPack::dressPack() {
    const auto& box = *getComponent<engine::BoxCollider>();
    const int count = std::max(facings, 1);
    const engine::Vec3 one = onePack(box.size, count);
    const engine::Vec3 faceScale = glm::abs(transform().lossyScale());
    const engine::render::PixelSize pictureSize = packPictureSize({one.x * faceScale.x, one.y * faceScale.y});
    mesh_ = std::make_shared<const Mesh>(
        packShape(packKindNamed(kind).value_or(PackKind::Box), box.center, one, marginUv(pictureSize)));
    facingsMesh_ = count == 1 ? mesh_ : std::make_shared<const Mesh>(facingRow(*mesh_, one.x, count));
    MeshRenderer& own = rendererOf(object());
    MeshRenderer& shown = pack ? *pack : own;
    material_ = solidMaterial(shown.shader);
    dressPicture(pictureSize);
    shown.setMesh(facingsMesh_);
    shown.setSharedMaterial(material_);
    if (&shown != &own) {
        own.setMesh(std::make_shared<const Mesh>(highlightFrame(box.center, box.size)));
        own.setEnabled(false);  // until the product is looked at (setProductHighlight)
    }
}

void ProductPack::start() { PackPainter::of(world()).paintOrdered(); }

void ProductPack::destroyed() { StoreObservers::of(world()).remove(*this); }

void ProductPack::productSelected(const productSelect& product) {
    if (&product.object() == &object()) infoPicture();
}

PackText ProductPack::packText() const {
    return {brand, productName, amount, description, priceText(), packColor, labelColor};
}

// The pack's own image when it has one that can be read, else the picture painted from its texts, which
// the world's painter paints with the other packs' when the first of them starts. The material has the
// picture's texture from now on, filled when the picture comes: instances made of the material meanwhile,
// as the gaze highlight makes, share the texture and so show the picture too.
void ProductPack::dressPicture(engine::render::PixelSize size) {
    const std::filesystem::path fontFile = world().scenes().scenesDirectory() / engine::kDefaultFontFile;
    font_ = packFonts().get(fontFile, *this);
    if (!packImage.empty()) {
        try {
            checkImageInside(packImage, object());
            const PackImage image = loadPackImage(packImage);
            packPicture_ = image.picture;
            if (image.texture)
                material_->setMainTexture(image.texture);
            else
                material_->setColor(packColor);
            return;
        } catch (const engine::render::RenderError& e) {
            log().error(fmt::format(fmt::runtime(log_texts::kNoPackImage), object().path(), e.what()), &object());
        }
    }
    if (!font_) {
        material_->setColor(packColor);
        return;
    }
    const PackText text = packText();
    if (engine::render::GraphicsContext::hasCurrent())
        material_->setMainTexture(packTexture(PackPictureCache::keyOf(*font_, PictureKind::Pack, text, size), size));
    else
        material_->setColor(packColor);  // painted all the same, for packPicture()
    pictureOrdered_ = true;
    PackPainter::of(world()).order(
        {font_, text, size, [pack = engine::Ref<ProductPack>(this)](PackPictureCache::Picture picture) {
             if (pack) pack->receivePicture(std::move(picture));
         }});
}

// A picture that could not be painted leaves the front in the pack colour.
void ProductPack::receivePicture(PackPictureCache::Picture picture) {
    pictureOrdered_ = false;
    packPicture_ = std::move(picture);
    const std::shared_ptr<engine::render::Texture> texture = material_->mainTexture();
    if (!texture) return;
    if (packPicture_)
        texture->setPixels(packPicture_->pixels);
    else
        texture->setPixels(
            std::vector(size_t(texture->width()) * size_t(texture->height()), engine::render::toColor32(packColor)));
}

void ProductPack::dressModel() {
    if (!model) return;
    MeshRenderer& renderer = rendererOf(*model);
    renderer.setMesh(mesh_);
    renderer.setSharedMaterial(material_);
    // The model's own collider, if it has one, is the pack's too: the cart's gaze finds what it shows.
    if (auto* collider = model->getComponent<engine::BoxCollider>()) {
        const auto& box = *getComponent<engine::BoxCollider>();
        collider->center = box.center;
        collider->size = onePack(box.size, std::max(facings, 1));
    }
}

// A shared info board shows the picture of the product last opened: the productSelect beside the
// pack puts it up when the product is selected, and this pack paints it then.
void ProductPack::dressInfoBoard() {
    if (!infoBoard) return;
    infoMaterial_ = solidMaterial(infoBoard->shader);
    if (font_)
        StoreObservers::of(world()).add(*this);
    else
        showPicture(*infoMaterial_, nullptr, engine::Color::white());
    infoBoard->setSharedMaterial(infoMaterial_);
    if (auto* select = getComponent<productSelect>()) {
        select->ProductInfoMat = infoMaterial_;
        if (!select->ProductInfo) select->ProductInfo = infoBoard;
    }
}

}  // namespace store
