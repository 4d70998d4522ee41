/*
 * Loads a glTF file into a flat list of parts, each a mesh with its transform, base colour and
 * optional image, converted to the engine's left-handed frame. loadModel() reads the bytes, has
 * tinygltf parse them and gives the result to an Importer, which walks the node tree from its
 * roots, multiplying matrices on the way down, and adds a part for each triangle primitive it
 * meets. Vertex attributes and indices both pass through read(), which compares the accessor's
 * extent with its buffer before decoding. Broken references end the import with a RenderError, so
 * the caller gets no partial model.
 */
#include "engine/render/Model.h"

#include <algorithm>
#include <cstring>
#include <map>

#include <fmt/format.h>
#include <glm/gtc/type_ptr.hpp>
#include <tiny_gltf.h>

#include "engine/paint/RenderError.h"
#include "engine/render/BoundsMath.h"
#include "util/FileBytes.h"

namespace engine::render {
namespace {

// glTF's z, mirrored into the engine's left-handed frame.
const Mat4 kMirrorZ = glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f));

// Converts one parsed document. It keeps only a reference to the tinygltf model, which must
// therefore outlive it, while images_ lasts for the run so that materials using the same image
// share one ImageData.
class Importer {
public:
    Importer(const tinygltf::Model& gltf, std::string file) : gltf_(gltf), file_(std::move(file)) {}

    Model run() {
        Model model;
        for (int node : rootNodes()) addNode(model, node, Mat4(1.0f), 0);
        return model;
    }

private:
    [[noreturn]] void fail(const std::string& what) const {
        throw RenderError(fmt::format("model \"{}\": {}", file_, what));
    }

    // Picks where the walk starts: the default scene's nodes, scene 0's when no default is named,
    // or, in a file without scenes, the nodes that no other node lists as a child. If node 0 has
    // child 1 and node 2 stands alone, the roots are 0 and 2.
    std::vector<int> rootNodes() const {
        if (!gltf_.scenes.empty()) {
            const size_t scene = gltf_.defaultScene >= 0 ? static_cast<size_t>(gltf_.defaultScene) : 0;
            if (scene >= gltf_.scenes.size()) fail(fmt::format("the default scene {} does not exist", scene));
            return gltf_.scenes[scene].nodes;
        }
        std::vector<bool> isChild(gltf_.nodes.size(), false);
        // A child index out of range is passed over here; addNode() fails on it when the walk
        // reaches its parent.
        for (const auto& node : gltf_.nodes)
            for (int child : node.children)
                if (child >= 0 && static_cast<size_t>(child) < isChild.size())
                    isChild[static_cast<size_t>(child)] = true;
        std::vector<int> roots;
        for (size_t i = 0; i < isChild.size(); ++i)
            if (!isChild[i]) roots.push_back(static_cast<int>(i));
        return roots;
    }

    Mat4 localMatrix(const tinygltf::Node& node) const {
        // A full matrix takes precedence over separate translation, rotation and scale. glTF and
        // glm both store matrices column by column, so the 16 values copy across in order.
        if (node.matrix.size() == 16) {
            Mat4 m;
            for (int i = 0; i < 16; ++i) glm::value_ptr(m)[i] = static_cast<float>(node.matrix[static_cast<size_t>(i)]);
            return m;
        }
        // Each step multiplies on the right, giving translation * rotation * scale: a point is
        // scaled first and moved last. With scale 2 and translation 5 along x, x = 1 ends at 7.
        Mat4 m(1.0f);
        if (node.translation.size() == 3)
            m = glm::translate(m, Vec3(static_cast<float>(node.translation[0]), static_cast<float>(node.translation[1]),
                                       static_cast<float>(node.translation[2])));
        // glTF stores a quaternion as x, y, z, w, but glm's constructor takes w first, so element
        // 3 leads.
        if (node.rotation.size() == 4)
            m *= glm::mat4_cast(Quat(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                                     static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2])));
        if (node.scale.size() == 3)
            m = glm::scale(m, Vec3(static_cast<float>(node.scale[0]), static_cast<float>(node.scale[1]),
                                   static_cast<float>(node.scale[2])));
        return m;
    }

    void addNode(Model& model, int index, const Mat4& parent, int depth) {
        if (index < 0 || static_cast<size_t>(index) >= gltf_.nodes.size())
            fail(fmt::format("node {} does not exist", index));
        // A node that is its own descendant would otherwise recurse until the stack ran out. Roots
        // are at depth 0, so depth 256 is still accepted and 257 is refused.
        if (depth > 256) fail("its node hierarchy is cyclic or deeper than 256");
        const tinygltf::Node& node = gltf_.nodes[static_cast<size_t>(index)];
        const Mat4 world = parent * localMatrix(node);
        // makeMesh() has already negated z in the vertices, so the matrix is mirrored on both
        // sides: the right mirror returns a vertex to glTF's frame, `world` acts there, and the
        // left mirror brings the result back. A translation of (1, 2, 3) thus becomes (1, 2, -3).
        if (node.mesh >= 0) addMesh(model, node.mesh, kMirrorZ * world * kMirrorZ);
        // Children get the unmirrored matrix, since the mirroring is done separately for each
        // mesh; passing on the mirrored one would apply it again at every level.
        for (int child : node.children) addNode(model, child, world, depth + 1);
    }

    void addMesh(Model& model, int index, const Mat4& transform) {
        if (static_cast<size_t>(index) >= gltf_.meshes.size()) fail(fmt::format("mesh {} does not exist", index));
        const tinygltf::Mesh& mesh = gltf_.meshes[static_cast<size_t>(index)];
        for (const tinygltf::Primitive& primitive : mesh.primitives) {
            if (primitive.mode != TINYGLTF_MODE_TRIANGLES) continue;  // points and lines are not drawn
            // The mesh is built anew for each use, so two nodes that refer to the same glTF mesh
            // get separate Mesh objects. White and no image stand unless addMaterial() finds
            // something else.
            ModelPart part{makeMesh(mesh.name, primitive), transform, Color::white(), nullptr};
            addMaterial(part, primitive.material);
            model.parts.push_back(std::move(part));
        }
    }

    std::shared_ptr<const Mesh> makeMesh(const std::string& name, const tinygltf::Primitive& primitive) const {
        const auto attribute = [&](const char* key) {
            auto it = primitive.attributes.find(key);
            return it == primitive.attributes.end() ? -1 : it->second;
        };
        if (attribute("POSITION") < 0) fail(fmt::format("mesh \"{}\" has no POSITION attribute", name));
        std::vector<Vec3> positions;
        for (const Vec4& p : read(attribute("POSITION"))) positions.emplace_back(p.x, p.y, -p.z);
        auto mesh = std::make_shared<Mesh>(name);
        // Taken before the move below empties `positions`. It is also the count each other vertex
        // attribute must match, or read() fails.
        const size_t n = positions.size();
        mesh->setPositions(std::move(positions));
        if (int normals = attribute("NORMAL"); normals >= 0) {
            std::vector<Vec3> values;
            for (const Vec4& v : read(normals, n)) values.emplace_back(v.x, v.y, -v.z);
            mesh->setNormals(std::move(values));
        }
        if (int uvs = attribute("TEXCOORD_0"); uvs >= 0) {
            std::vector<Vec2> values;
            // glTF measures v from the top edge of the image; this measures it from the bottom, so
            // 0.25 becomes 0.75.
            for (const Vec4& v : read(uvs, n)) values.emplace_back(v.x, 1.0f - v.y);
            mesh->setUvs(std::move(values));
        }
        if (int colors = attribute("COLOR_0"); colors >= 0) {
            const bool rgba = gltf_.accessors[static_cast<size_t>(colors)].type == TINYGLTF_TYPE_VEC4;
            std::vector<Color> values;
            // An RGB accessor leaves w at read()'s initial 0, which would make the vertex fully
            // transparent, so alpha is set to 1 instead.
            for (const Vec4& v : read(colors, n)) values.push_back({v.x, v.y, v.z, rgba ? v.w : 1.0f});
            mesh->setColors(std::move(values));
        }
        mesh->setIndices(indices(primitive, n));
        // Has to follow setPositions() and setIndices(), because the normals are computed from the
        // finished triangles.
        if (mesh->normals().empty()) mesh->recalculateNormals();
        // A mesh that could not be drawn, for example with an index past the last vertex, fails
        // the whole import here instead of being turned down later by MeshCache.
        if (const std::string problem = mesh->problem(); !problem.empty())
            fail(fmt::format("mesh \"{}\": {}", name, problem));
        return mesh;
    }

    std::vector<uint32_t> indices(const tinygltf::Primitive& primitive, size_t vertexCount) const {
        std::vector<uint32_t> result;
        // Without an index accessor the vertices themselves are the corners in order, so six
        // vertices give 0 to 5 and two triangles.
        if (primitive.indices < 0) {
            for (size_t i = 0; i < vertexCount; ++i) result.push_back(static_cast<uint32_t>(i));
        } else {
            // The expected count is 0, meaning unchecked, because the number of indices is
            // unrelated to the number of vertices. Normalising must be off: a byte index of 2
            // would turn into 2/255 and truncate to 0.
            for (const Vec4& v : read(primitive.indices, 0, false)) result.push_back(static_cast<uint32_t>(v.x));
        }
        // Mirroring z turns glTF's counter-clockwise fronts clockwise; swap two corners to keep them fronts.
        for (size_t i = 0; i + 2 < result.size(); i += 3) std::swap(result[i + 1], result[i + 2]);
        return result;
    }

    // Every element of an accessor as up to four floats. Integers are read as glTF's normalised colours
    // and uvs are, scaled to [0, 1] or [-1, 1], unless normalise is false (indices).
    std::vector<Vec4> read(int index, size_t expectedCount = 0, bool normalise = true) const {
        if (index < 0 || static_cast<size_t>(index) >= gltf_.accessors.size())
            fail(fmt::format("accessor {} does not exist", index));
        const tinygltf::Accessor& accessor = gltf_.accessors[static_cast<size_t>(index)];
        if (expectedCount != 0 && accessor.count != expectedCount)
            fail(fmt::format("accessor {} has {} elements for {} vertices", index, accessor.count, expectedCount));
        const int components = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(accessor.type));
        const int componentSize = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(accessor.componentType));
        if (components < 1 || components > 4 || componentSize < 1)
            fail(fmt::format("accessor {} has an unsupported type", index));
        if (accessor.bufferView < 0 || static_cast<size_t>(accessor.bufferView) >= gltf_.bufferViews.size())
            fail(fmt::format("accessor {} has no buffer view", index));
        const tinygltf::BufferView& view = gltf_.bufferViews[static_cast<size_t>(accessor.bufferView)];
        if (view.buffer < 0 || static_cast<size_t>(view.buffer) >= gltf_.buffers.size())
            fail(fmt::format("buffer view {} has no buffer", accessor.bufferView));
        const std::vector<unsigned char>& buffer = gltf_.buffers[static_cast<size_t>(view.buffer)].data;
        const size_t elementSize = static_cast<size_t>(components * componentSize);
        // A stride of 0 means the elements are packed one after another; otherwise they start
        // `stride` bytes apart, as when several attributes are interleaved in one view.
        const size_t stride = view.byteStride != 0 ? view.byteStride : elementSize;
        const size_t start = view.byteOffset + accessor.byteOffset;
        // The last element needs only its own bytes, not a whole stride. Three 12-byte elements at
        // stride 32 end at start + 2 * 32 + 12 = start + 76. An empty accessor is handled apart
        // because count - 1 would wrap.
        const size_t end = accessor.count == 0 ? start : start + stride * (accessor.count - 1) + elementSize;
        // Checked against the view as well as the buffer, so an accessor cannot run on into bytes
        // that belong to a neighbouring view.
        if (end > buffer.size() || end > view.byteOffset + view.byteLength)
            fail(fmt::format("accessor {} reads past the end of its buffer", index));
        // Components the accessor lacks stay 0, so a VEC2 fills x and y only.
        std::vector<Vec4> values(accessor.count, Vec4(0.0f));
        for (size_t i = 0; i < accessor.count; ++i)
            for (int c = 0; c < components; ++c)
                values[i][c] = component(&buffer[start + i * stride + static_cast<size_t>(c * componentSize)],
                                         accessor.componentType, normalise);
        return values;
    }

    static float component(const unsigned char* at, int type, bool normalise) {
        // memcpy rather than a pointer cast, because the bytes need not be aligned for T.
        const auto load = [at]<class T>(T) {
            T value;
            std::memcpy(&value, at, sizeof(T));
            return value;
        };
        switch (type) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT: return load(float{});
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                return static_cast<float>(load(uint8_t{})) / (normalise ? 255.0f : 1.0f);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
                return static_cast<float>(load(uint16_t{})) / (normalise ? 65535.0f : 1.0f);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return static_cast<float>(load(uint32_t{}));
            case TINYGLTF_COMPONENT_TYPE_BYTE:
                // A signed byte reaches -128, and -128/127 lies just below -1, so the result is
                // clamped; the short case below does the same for -32768.
                return std::max(static_cast<float>(load(int8_t{})) / (normalise ? 127.0f : 1.0f), -1.0f);
            case TINYGLTF_COMPONENT_TYPE_SHORT:
                return std::max(static_cast<float>(load(int16_t{})) / (normalise ? 32767.0f : 1.0f), -1.0f);
            default: return 0.0f;
        }
    }

    void addMaterial(ModelPart& part, int index) {
        // A primitive without a material keeps the white colour and the missing image that
        // addMesh() gave it.
        if (index < 0) return;
        if (static_cast<size_t>(index) >= gltf_.materials.size())
            fail(fmt::format("material {} does not exist", index));
        const tinygltf::PbrMetallicRoughness& pbr = gltf_.materials[static_cast<size_t>(index)].pbrMetallicRoughness;
        if (pbr.baseColorFactor.size() == 4)
            part.baseColor = {static_cast<float>(pbr.baseColorFactor[0]), static_cast<float>(pbr.baseColorFactor[1]),
                              static_cast<float>(pbr.baseColorFactor[2]), static_cast<float>(pbr.baseColorFactor[3])};
        if (pbr.baseColorTexture.index >= 0) part.baseColorImage = image(pbr.baseColorTexture.index);
    }

    std::shared_ptr<const ImageData> image(int textureIndex) {
        if (static_cast<size_t>(textureIndex) >= gltf_.textures.size())
            fail(fmt::format("texture {} does not exist", textureIndex));
        const int source = gltf_.textures[static_cast<size_t>(textureIndex)].source;
        if (source < 0 || static_cast<size_t>(source) >= gltf_.images.size())
            fail(fmt::format("texture {} has no image", textureIndex));
        // Keyed by the image, not the texture, so two textures with the same source return the
        // same pointer and the pixels are converted once.
        if (auto it = images_.find(source); it != images_.end()) return it->second;
        const tinygltf::Image& img = gltf_.images[static_cast<size_t>(source)];
        // The size the decoded pixels must have, checked before imageFromTopDown() is given the
        // pointer: a 2 x 2 image with 4 components of 8 bits needs 16 bytes.
        const size_t bytes = static_cast<size_t>(img.width) * static_cast<size_t>(img.height) *
                             static_cast<size_t>(img.component) * static_cast<size_t>(img.bits / 8);
        if (img.width < 1 || img.height < 1 || img.image.size() < bytes)
            fail(fmt::format("image {} was not decoded", source));
        auto data = std::make_shared<const ImageData>(
            imageFromTopDown(img.image.data(), {img.width, img.height}, img.component, img.bits));
        images_.emplace(source, data);
        return data;
    }

    const tinygltf::Model& gltf_;
    std::string file_;
    std::map<int, std::shared_ptr<const ImageData>> images_;
};

}  // namespace

// Merges the parts' boxes after moving each by its own transform, so the result is in the model's
// space. A model without parts gives a default Bounds.
Bounds Model::bounds() const {
    std::optional<Bounds> box;
    for (const ModelPart& part : parts) box = merged(box, transformed(part.mesh->bounds(), part.transform));
    return box.value_or(Bounds{});
}

Model loadModel(const std::filesystem::path& file) {
    const std::string name = file.string();
    // Read here, not by the glTF loader, so that only a regular file is read and none waits for ever.
    const util::FileBytes read = util::readFileBytes(file, kMaxModelFileBytes);
    if (!read.failure.empty()) throw RenderError(fmt::format("model \"{}\" cannot be read: {}", name, read.failure));
    tinygltf::TinyGLTF loader;
    tinygltf::Model gltf;
    std::string error, warning;
    // tinygltf looks in this folder for buffers and images that the file refers to by relative
    // path.
    const std::string folder = file.parent_path().string();
    const auto size = static_cast<unsigned int>(read.bytes.size());
    // Only the extension .glb selects the binary parser; a file with any other extension is parsed
    // as JSON text.
    const bool ok = file.extension() == ".glb"
                        ? loader.LoadBinaryFromMemory(&gltf, &error, &warning, read.bytes.data(), size, folder)
                        : loader.LoadASCIIFromString(&gltf, &error, &warning,
                                                     reinterpret_cast<const char*>(read.bytes.data()), size, folder);
    if (!ok) {
        // tinygltf's messages span lines; the first one says what went wrong.
        const std::string reason = error.substr(0, error.find('\n'));
        throw RenderError(
            fmt::format("model \"{}\" is not valid glTF: {}", name, reason.empty() ? "unreadable" : reason));
    }
    return Importer(gltf, name).run();
}

}  // namespace engine::render
