/*
 * Draws a world through its cameras, on the window, a headless screen or an off-screen target.
 * render() asks the view source for each screen camera's views; renderCamera() gathers the
 * drawables, clears, and has drawScene() sort them into passes that end in draw(), then runs the
 * image effects. Immediate quads come last, over the finished screen. The gathered lists and the
 * remembered shader and material are members shared by these steps and hold for one scene at a
 * time, so code that binds a program on its own must reset them.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cassert>

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/paint/FontAtlas.h"
#include "engine/paint/RenderError.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MonoViewSource.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderLogTexts.h"
#include "engine/render/ShaderDirectory.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Texture.h"

namespace engine::render {

// What one eye needs for drawing, filled by viewOf(). The identity defaults let drawImmediate()
// set just a projection and a viewport.
struct Renderer::View {
    Mat4 view{1.0f};
    Mat4 projection{1.0f};
    Vec3 eye{0.0f};
    RenderTarget* surface = nullptr;  // null: the window's screen
    PixelRect viewport;
};

// One mesh part waiting to be drawn. The pointers are borrowed from the renderers and the caches,
// so a Draw must not outlive the drawScene() call that collected it.
struct Renderer::Draw {
    LoadedShader* shader;
    const Material* material;
    MeshBuffers* buffers;
    Mat4 model;
    float distance;  // from the eye to the mesh's centre
};

// The atlas stays beside its texture because the text layout still reads the glyph metrics from
// it.
struct Renderer::Font {
    FontAtlas atlas;
    std::shared_ptr<Texture> texture;
};

// A label's laid-out text, kept between frames. The text, size, alignment and font are the values
// the mesh was built from, and labelMesh() lays it out again when one of them differs from the
// label's.
struct Renderer::LabelMesh {
    Ref<TextLabel> label;
    std::string text;
    float size = 0.0f;
    TextAlignment alignment = TextAlignment::Center;
    std::filesystem::path font;
    std::shared_ptr<Mesh> mesh;
    Material material{"text"};
};

namespace {

constexpr int kMaxPointLights = 8;   // as declared in lit.frag
constexpr int kLabelAtlasSize = 48;  // labels scale their glyphs to metres, so one size serves them all
constexpr int kScreenSamples = 4;    // multisampling of the headless screen, where the device offers it

// Finds the renderer of a world for Renderer::of(). The constructor enters it and the destructor
// takes it out; a later renderer for the same world replaces the entry.
std::unordered_map<const World*, Renderer*>& registry() {
    static std::unordered_map<const World*, Renderer*> renderers;
    return renderers;
}

// Binds a target, or the window's screen for null, for a scope.
class SurfaceBinding {
public:
    // Null binds framebuffer 0 directly and leaves the stack of targets alone. It sets no viewport
    // for the window, so callers follow it with setViewport().
    explicit SurfaceBinding(RenderTarget* target) : target_(target) {
        if (target_)
            target_->bind();
        else
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    SurfaceBinding(const SurfaceBinding&) = delete;
    SurfaceBinding& operator=(const SurfaceBinding&) = delete;
    ~SurfaceBinding() {
        if (target_) target_->unbind();
    }

private:
    RenderTarget* target_;
};

void setViewport(const PixelRect& r) { glViewport(r.x, r.y, r.width, r.height); }

// A surface and the box around the viewports drawn on it; widen() takes one more in.
struct SurfaceArea {
    RenderTarget* surface;
    PixelRect rect;
};

// Two eyes side by side, {0, 0, 100, 100} and {100, 0, 100, 100} on one surface, become {0, 0,
// 200, 100}; another surface gets an entry of its own.
void widen(std::vector<SurfaceArea>& areas, RenderTarget* surface, const PixelRect& r) {
    auto area = std::find_if(areas.begin(), areas.end(), [&](const SurfaceArea& a) { return a.surface == surface; });
    if (area == areas.end()) {
        areas.push_back({surface, r});
        return;
    }
    // Refers to the rect about to be replaced; the new one is built whole before it is assigned.
    const PixelRect& a = area->rect;
    const int x = std::min(a.x, r.x), y = std::min(a.y, r.y);
    area->rect = {x, y, std::max(a.x + a.width, r.x + r.width) - x, std::max(a.y + a.height, r.y + r.height) - y};
}

void setBlending(bool on) {
    if (on) {
        glEnable(GL_BLEND);
        // Alpha is added up with a factor of one: 0.5 drawn over 0.5 gives 0.5 + 0.5 x 0.5 = 0.75.
        // With the colour's factors it would drop to 0.5, and a target's picture would turn more
        // transparent where something was drawn on it.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
    // Blended surfaces leave depth alone, so they do not hide what is drawn after them. The mask
    // outlasts the call: end with setBlending(false), or later depth writes and clears have no
    // effect.
    glDepthMask(on ? GL_FALSE : GL_TRUE);
}

Vec3 rgb(const Color& c, float intensity = 1.0f) { return Vec3(c.r, c.g, c.b) * intensity; }

// Lights are given as sRGB colours; the lit shader sums light in linear values.
Vec3 linearLight(const Color& c, float intensity) { return rgb(linearFromSrgb(c), intensity); }

// Components that have not started, are switched off or await destruction get no callbacks and run
// no effects.
bool live(const Component& c) {
    return ComponentSteps::started(c) && c.isActiveAndEnabled() && !ComponentSteps::destroyPending(c);
}

// In component order, which is the order the chain runs in. The pointers are plain, so collect
// them again after a callback that may destroy components.
std::vector<ImageEffect*> imageEffects(const Camera& camera) {
    std::vector<ImageEffect*> effects;
    for (const auto& c : camera.object().components())
        if (auto* effect = dynamic_cast<ImageEffect*>(c.get()); effect && live(*c)) effects.push_back(effect);
    return effects;
}

}  // namespace

Renderer::Renderer(World& world, GraphicsContext& context)
    : world_(world),
      context_(context),
      shaders_(shaderDirectory(world), world.log()),
      meshes_(world.log()),
      white_(1, 1),
      emptyVertexArray_(GlVertexArray::create()),
      viewSource_(std::make_unique<MonoViewSource>()) {
    white_.setPixel(0, 0, {255, 255, 255, 255});
    white_.apply();
    // The world and the registry keep this address until the destructor clears it, so the renderer
    // must stay where it is and the world must outlive it.
    world.setRenderStage(this);
    registry()[&world] = this;
}

Renderer::~Renderer() {
    world_.setRenderStage(nullptr);
    registry().erase(&world_);
}

Renderer* Renderer::of(const World& world) {
    auto it = registry().find(&world);
    return it == registry().end() ? nullptr : it->second;
}

void Renderer::render(World& world) {
    // A frame that draws nothing walks the caches only when off-screen pictures have added to them since the
    // last sweep: they then never hold more than that sweep left plus what came after it.
    if (drawFrames || cachedEntries() != sweptEntries_) sweep();
    const PixelSize display = context_.drawableSize();
    Camera* main = Camera::main(world.scene());
    // Held as Refs because a callback during an earlier camera's drawing may destroy a later
    // camera.
    std::vector<Ref<Camera>> cameras;
    for (Camera* camera : Camera::allCameras(world.scene())) {
        // Done before the drawFrames test, so cameras know the display size in frames that draw
        // nothing too.
        camera->setDisplaySize(display);
        cameras.emplace_back(camera);
    }
    if (!drawFrames) {
        immediate_.take();  // quads are for one frame; kept, they would pile up over a headless visit
        return;
    }
    fitScreen();  // not before: a headless visit that draws no frame holds no screen
    viewSource_->frameBegins();
    for (const Ref<Camera>& ref : cameras) {
        // An earlier camera's afterRender() or image effect may have switched this one off.
        Camera* camera = ref.get();
        if (!camera || !camera->isActiveAndEnabled()) continue;
        // A camera with its own texture draws its plain view there, bypassing the view source,
        // which serves the screen.
        if (RenderTarget* target = camera->targetTexture.get())
            renderCamera(*camera, cameraView(*camera, target, camera->pixelRect()), true);
        else
            renderViews(*camera, viewSource_->views(*camera, camera == main));
    }
    viewSource_->frameDrawn();
    drawImmediate();
}

// Keeps the headless screen at the drawable's size. With a window screen_ stays null, which the
// drawing code takes to mean framebuffer 0. A new size means a new target, and the old picture is
// lost.
void Renderer::fitScreen() {
    const PixelSize display = context_.drawableSize();
    if (!context_.headless() || (screen_ && screen_->size() == display)) return;
    // Limited here already, so the target's constructor has nothing to clamp or warn about: a
    // device offering 2 gets 2.
    const int samples = std::min(kScreenSamples, context_.limits().maxSamples);
    screen_ = std::make_unique<RenderTarget>(display.width, display.height, samples, world_.log());
}

// Draws one camera outside render(), with its image effects and afterRender(), on its texture or
// the screen.
void Renderer::renderCameraOnce(Camera& camera) {
    fitScreen();
    camera.setDisplaySize(context_.drawableSize());
    // Walked by index: a start() may add components.
    const auto& components = camera.object().components();
    // live() passes over components that have not started, so without this their effects and
    // afterRender() would be missing from the picture.
    for (size_t i = 0; i < components.size(); ++i)
        if (Component& c = *components[i]; c.isActiveAndEnabled() && !ComponentSteps::started(c))
            ComponentSteps::start(c);
    RenderTarget* surface = camera.targetTexture ? camera.targetTexture.get() : screen_.get();
    renderCamera(camera, cameraView(camera, surface, camera.pixelRect()), true);
}

// Hands back the source used until now, so the caller can keep it and restore it later.
std::unique_ptr<ViewSource> Renderer::setViewSource(std::unique_ptr<ViewSource> source) {
    assert(source && "engine::render::Renderer::setViewSource(): no view source");
    std::swap(source, viewSource_);
    return source;
}

// With one view, afterRender() runs inside renderCamera(), before the image effects. With several,
// it runs once per surface after every view is finished, effects included, so what it draws is not
// put through them. An empty list draws and notifies nothing.
void Renderer::renderViews(Camera& camera, const std::vector<EyeView>& eyes) {
    if (eyes.size() == 1) {
        renderCamera(camera, viewOf(camera, eyes.front(), screen_.get()), true);
        return;
    }
    std::vector<SurfaceArea> drawn;
    for (const EyeView& eye : eyes) {
        const View view = viewOf(camera, eye, screen_.get());
        renderCamera(camera, view, false);
        widen(drawn, view.surface, view.viewport);
    }
    // afterRender() once the camera has drawn all its views, over them.
    for (const SurfaceArea& area : drawn) {
        const SurfaceBinding bound(area.surface);
        setViewport(area.rect);
        notifyAfterRender(camera);
    }
}

// Fills the member lists that drawScene() reads. They hold plain pointers, good until a callback
// changes the scene, and may include inactive components, which the drawing loops skip.
void Renderer::gather(const Camera& camera) {
    const Scene& scene = camera.scene();
    meshRenderers_ = scene.findComponents<MeshRenderer>();
    lines_ = scene.findComponents<LineRenderer>();
    labelsInScene_ = scene.findComponents<TextLabel>();
    lights_ = Light::allLights(scene);
    // Hidden objects still light the scene: the camera leaves out what they show, not what they do.
    const auto hidden = [&camera](const Component* drawable) { return camera.hides(drawable->object()); };
    std::erase_if(meshRenderers_, hidden);
    std::erase_if(lines_, hidden);
    std::erase_if(labelsInScene_, hidden);
}

// The eye's offset is given in the camera's frame, so it is applied after the camera's pose. A
// target named by the eye wins over the surface passed in.
Renderer::View Renderer::viewOf(const Camera& camera, const EyeView& eye, RenderTarget* surface) {
    const Pose pose = camera.pose().then(eye.fromHead);
    View view;
    view.view = pose.viewMatrix();
    view.projection = eye.projection;
    view.eye = pose.position;
    view.surface = eye.target ? eye.target : surface;
    view.viewport = eye.viewport;
    return view;
}

Renderer::View Renderer::cameraView(const Camera& camera, RenderTarget* surface, const PixelRect& viewport) {
    return viewOf(camera, MonoViewSource::cameraView(camera, viewport), surface);
}

// Draws one view of the camera from gathering to effects. An empty viewport draws nothing and
// calls no afterRender(). With notify false the caller sees to afterRender() itself or does
// without it.
void Renderer::renderCamera(Camera& camera, const View& view, bool notify) {
    if (view.viewport.width <= 0 || view.viewport.height <= 0) return;
    // Gathered for each camera: the one before may have destroyed or added drawables.
    gather(camera);
    if (imageEffects(camera).empty()) {
        const SurfaceBinding bound(view.surface);
        setViewport(view.viewport);
        clear(camera, view.viewport);
        drawScene(view);
        if (notify) notifyAfterRender(camera);
        return;
    }
    // With effects the camera draws into an image of its viewport's size, which the chain then takes.
    RenderTarget& image = intermediate(0, {view.viewport.width, view.viewport.height});
    // The matrices stay the same, since the image has the viewport's proportions; just the surface
    // and the origin change.
    View inner = view;
    inner.surface = &image;
    inner.viewport = {0, 0, image.width(), image.height()};
    {
        // Released at the end of this block, before the effects, which resolves the image and
        // makes the previous surface active again.
        const RenderTargetBinding bound(image);
        clear(camera, inner.viewport);
        drawScene(inner);
        if (notify) notifyAfterRender(camera);
    }
    // Collected again: afterRender() may have added or destroyed effects.
    runEffects(camera, imageEffects(camera), view);
}

// Each effect reads one intermediate and writes another. Slot 0 holds the scene and is not written
// again; the results alternate, so three effects go 0 to 1, 1 to 2, 2 to 1. With no effects left,
// slot 0 goes to the surface as it is.
void Renderer::runEffects(Camera& camera, const std::vector<ImageEffect*>& effects, const View& view) {
    size_t source = 0;
    for (ImageEffect* effect : effects) {
        const size_t target = source == 1 ? 2 : 1;
        // Stays valid through the next line: the slots own their targets by pointer, so growing
        // the list does not move them, and the target slot differs from the source slot.
        RenderTarget& src = *intermediates_[source];
        RenderTarget& dst = intermediate(target, src.size());
        try {
            effect->renderImage(src, dst);
            // Reached just when the effect succeeded. After a failure the source stays, so the
            // next effect takes the last good picture and overwrites the half-made one.
            source = target;
        } catch (const std::exception& e) {
            world_.log().error(fmt::format(log_texts::kEffectFailed, camera.object().path(), e.what()),
                               &camera.object());
        }
    }
    const SurfaceBinding bound(view.surface);
    setViewport(view.viewport);
    drawFullScreen(*intermediates_[source], nullptr);
}

// Works on a copy of the list, because a callback may add or destroy components. Each is tested
// again right before its turn; ones added on the way wait for the next call.
void Renderer::notifyAfterRender(Camera& camera) {
    std::vector<Ref<Component>> components;
    for (const auto& c : camera.object().components()) components.emplace_back(c.get());
    for (const Ref<Component>& c : components)
        if (c && live(*c)) ComponentSteps::afterRender(*c);
}

void Renderer::clear(const Camera& camera, const PixelRect& viewport) {
    if (camera.clearFlags == ClearFlags::Nothing) return;
    // glClear() ignores the viewport, so the scissor box keeps other cameras' parts of the surface
    // intact.
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport.x, viewport.y, viewport.width, viewport.height);
    // A clear obeys the depth mask: left off by a blended draw, it would keep the old depth.
    glDepthMask(GL_TRUE);
    GLbitfield bits = GL_DEPTH_BUFFER_BIT;
    if (camera.clearFlags == ClearFlags::SolidColor) {
        const Color& c = camera.backgroundColor;
        glClearColor(c.r, c.g, c.b, c.a);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    glClear(bits);
    glDisable(GL_SCISSOR_TEST);
}

// One view's draws by layer, filled by collectMeshes() and drawn by drawScene() from the scene to
// the overlay.
struct Renderer::Passes {
    std::vector<Draw> opaque, blended;          // the scene
    std::vector<Draw> overOpaque, overBlended;  // over the scene
    std::vector<Draw> overlay;                  // over everything, without depth
};

void Renderer::drawScene(const View& view) {
    // View matrices and lights are uniforms of each program, so every shader has to be prepared
    // afresh for this view. Other code may have bound a program meanwhile, so nothing counts as
    // bound either.
    preparedShaders_.clear();
    boundShader_ = nullptr;
    boundMaterial_ = nullptr;
    glEnable(GL_DEPTH_TEST);
    // Equal depth passes, so a surface drawn again at the same depth still shows.
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    Passes passes;
    collectMeshes(view, passes);
    drawLayer(view, passes.opaque, passes.blended, false);
    // Labels are not in the passes, so they are asked for separately. The test matches the one in
    // drawLabels(); change both together.
    const bool anyLabelOver = std::any_of(labelsInScene_.begin(), labelsInScene_.end(), [](const TextLabel* l) {
        return l->overScene && l->isActiveAndEnabled() && !l->text.empty();
    });
    if (!passes.overOpaque.empty() || !passes.overBlended.empty() || anyLabelOver) {
        // Depth starts afresh, so what is over the scene hides only itself.
        glEnable(GL_SCISSOR_TEST);
        // Limited to this view, so that another view on the same surface keeps its depth.
        glScissor(view.viewport.x, view.viewport.y, view.viewport.width, view.viewport.height);
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
        drawLayer(view, passes.overOpaque, passes.overBlended, true);
    }
    glDisable(GL_DEPTH_TEST);
    std::stable_sort(passes.overlay.begin(), passes.overlay.end(),
                     [](const Draw& a, const Draw& b) { return a.distance > b.distance; });
    drawMeshes(view, passes.overlay, true);
    // Leaves a known state for afterRender() and the next view: depth test and depth writes on,
    // culling and blending off.
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    setBlending(false);
}

// Opaque draws grouped by shader and material to bind each once; blended ones far to near; then the
// lines (all in the scene's layer) and the labels of the layer.
void Renderer::drawLayer(const View& view, std::vector<Draw>& opaque, std::vector<Draw>& blended, bool overScene) {
    // Ordering by address means nothing in itself, but it puts equal shaders and materials next to
    // each other, and draw() binds on a change.
    std::sort(opaque.begin(), opaque.end(), [](const Draw& a, const Draw& b) {
        return std::tie(a.shader, a.material) < std::tie(b.shader, b.material);
    });
    // Stable, so draws at equal distance keep their order from frame to frame instead of
    // flickering.
    std::stable_sort(blended.begin(), blended.end(),
                     [](const Draw& a, const Draw& b) { return a.distance > b.distance; });
    drawMeshes(view, opaque, false);
    drawMeshes(view, blended, true);
    glDisable(GL_CULL_FACE);
    if (!overScene) drawLines(view);
    drawLabels(view, overScene);
}

// Each part of a model becomes a draw of its own, with its own material and distance. Parts whose
// shader or buffers are unavailable are left out.
void Renderer::collectMeshes(const View& view, Passes& passes) {
    for (MeshRenderer* renderer : meshRenderers_) {
        if (!renderer->isActiveAndEnabled()) continue;
        const std::vector<RenderPart>& parts = renderer->parts();
        const Mat4 world = renderer->transform().localToWorldMatrix();
        for (size_t i = 0; i < parts.size(); ++i) {
            const Material& material = renderer->drawnMaterial(i);
            LoadedShader* shader = shaders_.get(material.shader());
            MeshBuffers* buffers = meshes_.buffers(parts[i].mesh);
            if (!shader || !buffers) continue;
            const Mat4 model = world * parts[i].transform;
            // The middle of the bounds, not the origin, decides the order: with a scale of 3 and a
            // move of 1, a centre at x 2 lands at 7.
            const Vec3 centre(model * Vec4(parts[i].mesh->bounds().center, 1.0f));
            const bool over = renderer->overScene;
            // An overlay material wins over overScene, and overScene then picks the layer for
            // blended and opaque alike.
            std::vector<Draw>& pass = material.overlay()   ? passes.overlay
                                      : material.blended() ? (over ? passes.overBlended : passes.blended)
                                                           : (over ? passes.overOpaque : passes.opaque);
            pass.push_back({shader, &material, buffers, model, glm::distance(view.eye, centre)});
        }
    }
}

void Renderer::drawMeshes(const View& view, std::vector<Draw>& draws, bool blended) {
    setBlending(blended);
    glEnable(GL_CULL_FACE);
    for (const Draw& d : draws) draw(view, *d.shader, *d.material, *d.buffers, d.model);
}

// A ribbon depends on the eye's position, so it is built anew for each view, in world space, hence
// the identity matrix. The lines share one transient buffer, so each is drawn before the next
// upload replaces it.
void Renderer::drawLines(const View& view) {
    setBlending(true);
    for (LineRenderer* line : lines_) {
        if (!line->isActiveAndEnabled()) continue;
        const Material& material = line->drawnMaterial();
        LoadedShader* shader = shaders_.get(material.shader());
        const Mesh ribbon = line->ribbon(view.eye);
        if (!shader || ribbon.indices().empty()) continue;
        transient_.upload(ribbon);
        draw(view, *shader, material, transient_, Mat4(1.0f));
    }
}

void Renderer::drawLabels(const View& view, bool overScene) {
    setBlending(true);
    for (TextLabel* label : labelsInScene_) {
        if (label->overScene != overScene || !label->isActiveAndEnabled() || label->text.empty()) continue;
        LabelMesh* text = labelMesh(*label);
        // The fallback name just keeps the lookup valid when the label has no mesh; the next line
        // skips such a label anyway.
        LoadedShader* shader = shaders_.get(text ? text->material.shader() : "text");
        if (!text || !shader) continue;
        if (MeshBuffers* buffers = meshes_.buffers(text->mesh))
            draw(view, *shader, text->material, *buffers, label->transform().localToWorldMatrix());
    }
}

// Binds what differs from the previous draw. Materials are compared by address, so a caller that
// puts a new material at an old address must set boundMaterial_ to null first.
void Renderer::draw(const View& view, LoadedShader& shader, const Material& material, MeshBuffers& buffers,
                    const Mat4& model) {
    if (boundShader_ != &shader) {
        shader.program.use();
        boundShader_ = &shader;
        // Material values were set on the previous program, so the same material has to be bound
        // again for this one.
        boundMaterial_ = nullptr;
        prepareView(view, shader);
    }
    if (boundMaterial_ != &material) {
        shader.uniforms.bind(shader.program, material, white_.glName());
        boundMaterial_ = &material;
    }
    // A mirroring transform turns the winding over: its front faces reach the screen the other way round.
    glFrontFace(glm::determinant(glm::mat3(model)) < 0.0f ? GL_CCW : GL_CW);
    shader.program.setMat4("u_model", model);
    // The inverse transpose keeps normals perpendicular under uneven scale: stretching x by 2
    // halves a normal's x instead of doubling it.
    shader.program.setMat4("u_normalMatrix", Mat4(glm::transpose(glm::inverse(glm::mat3(model)))));
    buffers.draw();
}

void Renderer::prepareView(const View& view, LoadedShader& shader) {
    if (std::find(preparedShaders_.begin(), preparedShaders_.end(), &shader) != preparedShaders_.end()) return;
    preparedShaders_.push_back(&shader);
    ShaderProgram& p = shader.program;
    p.setMat4("u_viewProjection", view.projection * view.view);
    p.setMat4("u_view", view.view);
    p.setVec3("u_cameraPosition", view.eye);
    p.setVec3("u_ambient", rgb(ambient));
    // Black until a directional light is found, so the program does not keep the light of an
    // earlier view.
    p.setVec3("u_lightColor", Vec3(0.0f));
    bool directional = false;
    int points = 0;
    for (const Light* light : lights_) {
        if (!light->isActiveAndEnabled()) continue;
        // The first active directional light counts and further ones are ignored, as are point
        // lights beyond kMaxPointLights, in the order of lights_.
        if (light->lightType == LightType::Directional && !directional) {
            directional = true;
            p.setVec3("u_lightDirection", light->transform().forward());
            p.setVec3("u_lightColor", linearLight(light->color, light->intensity));
        } else if (light->lightType == LightType::Point && points < kMaxPointLights) {
            p.setVec3(fmt::format("u_pointLightPosition[{}]", points), light->transform().position());
            p.setVec3(fmt::format("u_pointLightColor[{}]", points), linearLight(light->color, light->intensity));
            p.setFloat(fmt::format("u_pointLightRange[{}]", points), light->range);
            ++points;
        }
    }
    // Array entries from this count on may still hold an earlier view's lights.
    p.setInt("u_pointLightCount", points);
}

void Renderer::drawImmediate() {
    // Taken before the early return, so the quads are used up even when the shader is missing.
    const std::vector<ImmediateQuad> quads = immediate_.take();
    LoadedShader* shader = shaders_.get("unlit_texture");
    if (quads.empty() || !shader) return;
    const PixelSize size = context_.drawableSize();
    const auto w = static_cast<float>(size.width), h = static_cast<float>(size.height);
    // The headless screen, or the window when there is none; quads are drawn in list order without
    // depth, so a later one covers an earlier one.
    const SurfaceBinding bound(screen_.get());
    View overlay;
    overlay.projection = glm::ortho(0.0f, w, h, 0.0f, -1.0f, 1.0f);  // top-left origin, y down
    overlay.viewport = {0, 0, size.width, size.height};
    setViewport(overlay.viewport);
    preparedShaders_.clear();
    boundShader_ = nullptr;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    setBlending(true);
    MeshBuffers* quad = meshes_.buffers(primitive("Quad"));
    for (const ImmediateQuad& q : quads) {
        // Normalized rects are fractions of the display: at 800 pixels wide, x 0.25 and width 0.5
        // become 200 and 400, with the centre at 400.
        const Vec2 unit = q.units == GuiUnits::Normalized ? Vec2(w, h) : Vec2(1.0f);
        const Vec2 topLeft = Vec2(q.rect.x, q.rect.y) * unit, extent = Vec2(q.rect.width, q.rect.height) * unit;
        if (!q.text.empty()) {
            drawImmediateText(overlay, q, topLeft + extent * 0.5f);
            continue;
        }
        // The quad's +y (texture top) goes to the rectangle's top, which is the smaller y here.
        const Mat4 model = glm::scale(glm::translate(Mat4(1.0f), Vec3(topLeft + extent * 0.5f, 0.0f)),
                                      Vec3(extent.x, -extent.y, 1.0f));
        Material material("unlit_texture");
        material.setColor(q.color);
        material.setMainTexture(q.texture);
        boundMaterial_ = nullptr;  // each quad's material is new, even where its address is not
        draw(overlay, *shader, material, *quad, model);
    }
    setBlending(false);
    glEnable(GL_DEPTH_TEST);
}

// Text gets an atlas of its own size and is laid out at that size, so glyphs are not rescaled. A
// size below 1 is raised to 1.
void Renderer::drawImmediateText(const View& overlay, const ImmediateQuad& q, Vec2 centre) {
    Font* f = font(world_.scenes().scenesDirectory() / kDefaultFontFile, std::max(q.textSize, 1), nullptr);
    LoadedShader* shader = shaders_.get("text");
    if (!f || !shader) return;
    // Laid out in pixels with y up, around the origin; the overlay's y runs down, so it is turned over.
    transient_.upload(layoutText(f->atlas, q.text, static_cast<float>(f->atlas.pixelSize()), TextAlignment::Center));
    Material material("text");
    material.setColor(q.color);
    material.setMainTexture(f->texture);
    // The local material may sit at the address of the one before it, so its address proves
    // nothing.
    boundMaterial_ = nullptr;
    const Mat4 model = glm::scale(glm::translate(Mat4(1.0f), Vec3(centre, 0.0f)), Vec3(1.0f, -1.0f, 1.0f));
    draw(overlay, *shader, material, transient_, model);
}

// Fills the whole of dst from src. Afterwards the target below is active with a viewport covering
// all of it, so a caller drawing in a smaller rect must set that again.
void Renderer::blit(RenderTarget& src, RenderTarget& dst, const Material* material) {
    const RenderTargetBinding bound(dst);
    setViewport({0, 0, dst.width(), dst.height()});
    drawFullScreen(src, material);
}

// Draws into the surface and viewport bound at the moment, such as during afterRender(), blending
// if the material asks for it.
void Renderer::drawOverView(const Material& material) { drawFullScreen(material, 0, material.blended()); }

void Renderer::drawFullScreen(RenderTarget& src, const Material* material) {
    // colorTexture() does not copy the samples itself, so a multisampled source would otherwise
    // give an outdated picture.
    src.resolve();
    drawFullScreen(material ? *material : Material("blit"), src.colorTexture(), false);
}

void Renderer::drawFullScreen(const Material& material, GLuint mainTexture, bool blended) {
    LoadedShader* shader = shaders_.get(material.shader());
    if (!shader) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    setBlending(blended);
    shader->program.use();
    shader->uniforms.bind(shader->program, material, white_.glName(), mainTexture);
    // The vertex array has no buffers, so the vertex shader must work out the three corners by
    // itself; a core profile still requires one to be bound.
    glBindVertexArray(emptyVertexArray_.get());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    setBlending(false);
    // The program was changed behind draw()'s back, so it must not trust what it remembers.
    boundShader_ = nullptr;
    boundMaterial_ = nullptr;
    glEnable(GL_DEPTH_TEST);
}

// Works for a headless screen. If none exists yet, fitScreen() makes one, which reads as
// transparent black; with a window it makes none and this throws.
Texture Renderer::readScreen() {
    if (!screen_) fitScreen();
    if (!screen_) throw RenderError(log_texts::kNoHeadlessScreen);
    Texture pixels(screen_->width(), screen_->height());
    const RenderTargetBinding bound(*screen_);
    pixels.readPixels({0, 0, screen_->width(), screen_->height()});
    return pixels;
}

Texture Renderer::captureView(Camera& camera, int superSize) {
    if (superSize < 1) throw RenderError(fmt::format(log_texts::kBadSuperSize, superSize));
    const PixelSize display = context_.drawableSize();
    // An 800 x 600 display at a super size of 2 is captured at 1600 x 1200. What lies outside the
    // camera's rect stays transparent black.
    const PixelSize size{display.width * superSize, display.height * superSize};
    RenderTarget target(size.width, size.height);
    camera.setDisplaySize(display);
    // The capture is the screen made larger, so the camera keeps its rect on it.
    renderOffscreen(camera, target, pixelRectOf(camera.rect, size));
    Texture image(size.width, size.height);
    const RenderTargetBinding bound(target);
    image.readPixels({0, 0, size.width, size.height});
    image.apply();
    return image;
}

// Fills the whole target, whatever the camera's own rect says.
void Renderer::renderInto(Camera& camera, RenderTarget& target) {
    renderOffscreen(camera, target, {0, 0, target.width(), target.height()});
}

// Image effects run here as on the screen, but afterRender() is not called.
void Renderer::renderOffscreen(Camera& camera, RenderTarget& target, const PixelRect& viewport) {
    renderCamera(camera, cameraView(camera, &target, viewport), false);
}

// Reuses the slot's target while the size fits, earlier contents included. Asking for another size
// destroys the old target, and references to it with it.
RenderTarget& Renderer::intermediate(size_t slot, PixelSize size) {
    if (intermediates_.size() <= slot) intermediates_.resize(slot + 1);
    auto& target = intermediates_[slot];
    if (!target || target->size() != size) target = std::make_unique<RenderTarget>(size.width, size.height);
    return *target;
}

std::filesystem::path Renderer::fontFile(const TextLabel& label) const {
    return label.font.empty() ? world_.scenes().scenesDirectory() / kDefaultFontFile : label.font.path;
}

Renderer::Font* Renderer::font(const std::filesystem::path& file, int pixelSize, const SceneObject* user) {
    // A failed load leaves the null entry in place, so later calls return null at once and the
    // error is logged a single time per file and size.
    auto [it, added] = fonts_.try_emplace({file, pixelSize});
    if (!added) return it->second.get();
    try {
        FontAtlas atlas(file, pixelSize);
        // Made while the atlas still has its image, before it is moved into the Font.
        auto texture = makeTexture(atlas.image());
        it->second = std::make_unique<Font>(Font{std::move(atlas), std::move(texture)});
    } catch (const RenderError& e) {
        world_.log().error(e.what(), user);
    }
    return it->second.get();
}

Renderer::LabelMesh* Renderer::labelMesh(TextLabel& label) {
    Font* f = font(fontFile(label), kLabelAtlasSize, &label.object());
    if (!f) return nullptr;
    auto& entry = labels_[&label];
    // A new label may get the address of a destroyed one; the Ref then no longer leads to it, and
    // the entry is started over.
    if (!entry || entry->label.get() != &label) {
        entry = std::make_unique<LabelMesh>();
        entry->label = Ref<TextLabel>(label);
    }
    const std::filesystem::path file = fontFile(label);
    if (!entry->mesh || entry->text != label.text || entry->size != label.size || entry->alignment != label.alignment ||
        entry->font != file) {
        entry->mesh = std::make_shared<Mesh>(layoutText(f->atlas, label.text, label.size, label.alignment));
        entry->text = label.text;
        entry->size = label.size;
        entry->alignment = label.alignment;
        entry->font = file;
    }
    // Colour and texture are set on each call, so a change of colour needs no new layout.
    entry->material.setColor(label.color);
    entry->material.setMainTexture(f->texture);
    return entry.get();
}

// Drops the labels that were destroyed and lets the mesh cache clean itself up; fonts stay loaded.
// The count is taken afterwards: if it is 10 and off-screen pictures add 2, render() sees 12 and
// sweeps even without drawing.
void Renderer::sweep() {
    meshes_.sweep();
    std::erase_if(labels_, [](const auto& item) { return !item.second || !item.second->label; });
    sweptEntries_ = cachedEntries();
}

size_t Renderer::cachedEntries() const { return meshes_.size() + labels_.size(); }

}  // namespace engine::render
