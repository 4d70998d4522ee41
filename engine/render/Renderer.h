#pragma once
// The scene renderer: frame step 8 of the world it is plugged into.
//
// Each frame, for every enabled camera in ascending depth:
//   1 its surface is bound (its target, or the screen) with its viewport, and cleared as it asks
//   2 of the objects the camera does not hide (Camera::hiddenObjects), opaque meshes, then blended
//     meshes back to front, then lines, then text labels; then, over them
//     on a cleared depth buffer, the meshes and labels marked overScene in the same order (panels and
//     close-ups that must not sink into the shelves), and last the overlay meshes (the reticle) over
//     everything, are drawn
//   3 afterRender() runs on the enabled components of the camera's object, with the camera's image
//     still bound and its viewport set, so that they can draw over it (drawOverView())
//   4 the object's image effects (ImageEffect.h) run in turn through intermediate targets, and the
//     last image is copied into the camera's viewport
// Then the immediate quads queued since the last frame, and their texts in glyphs of the default
// font, are drawn over the whole screen.
//
// With drawFrames off the frame draws nothing: cameras are still told the display size, so their
// pixel sizes and rays stay right, and the queued immediate quads are dropped. Pictures can still be
// drawn on demand with renderInto().
//
// The screen is the window's (multisampled where the window could have it, see WindowGraphicsContext);
// a headless context has none, so the renderer keeps a target of the drawable's size in its place
// (screen()), with four samples or the device's most if fewer.
//
// The cameras that draw to the screen are seen through the view source's views (ViewSource.h): a mono
// one by default, one view of each camera in its rect; a side-by-side one for a stereo display. A camera
// seen through one view runs afterRender() and its image effects as above; through several, each view
// runs the camera's image effects, and afterRender() runs once after all of them on each surface they
// drew on, over their viewports there. Through none, it is left out. Cameras with targets, and the
// pictures drawn on demand below, are the cameras as themselves whatever the view source.

#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Color.h"
#include "engine/Ref.h"
#include "engine/TextLabel.h"
#include "engine/World.h"
#include "engine/paint/PixelRect.h"
#include "engine/render/GlHandle.h"
#include "engine/render/ImmediateQuads.h"
#include "engine/render/Material.h"
#include "engine/render/MeshCache.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/Texture.h"
#include "engine/render/ViewSource.h"

namespace engine::render {

class Camera;
class GraphicsContext;
class ImageEffect;
class Light;
class LineRenderer;
class MeshRenderer;

class Renderer final : public RenderStage {
public:
    Renderer(World& world, GraphicsContext& context);  // plugs itself into the world's frame
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    ~Renderer() override;  // unplugs itself

    void render(World& world) override;       // the frame's rendering, as above
    static Renderer* of(const World& world);  // the renderer plugged into a world, or null

    ImmediateQuads& immediate() { return immediate_; }  // quads for the next render step
    ViewSource& viewSource() { return *viewSource_; }   // how the screen's cameras are seen
    // From the next frame on the screen's cameras are seen through `source`; the one it replaces is given back.
    std::unique_ptr<ViewSource> setViewSource(std::unique_ptr<ViewSource> source);
    Color ambient{0.2f, 0.2f, 0.2f, 1.0f};  // linear light from above on every lit surface, less from below
    bool drawFrames = true;                 // false: the frame's render step draws nothing

    // Draws the scene from `camera` now into the whole of `target`, its image effects included; the
    // camera's own target and rect are ignored, and there are no immediate quads and no afterRender().
    void renderInto(Camera& camera, RenderTarget& target);

    // Renders `camera` now as a frame renders it: into its target (or the screen) in its rect, then
    // afterRender() and its image effects. The camera need not be enabled. Enabled components of its
    // object that have not started yet start first, as they would before their first frame step.
    void renderCameraOnce(Camera& camera);

    // The camera rendered now into an offscreen image of superSize × the drawable size, in its rect on
    // it, its image effects included; no immediate quads, no afterRender(). The camera need not be the
    // main one, nor enabled. RenderError when the size is not allowed.
    Texture captureView(Camera& camera, int superSize);
    RenderTarget* screen() { return screen_.get(); }  // the headless stand-in for the screen; null with a window
    Texture readScreen();                             // what the headless screen shows now; RenderError with a window

    // Draws src over the whole of dst through a material's shader ("blit" when none), with src as
    // its "_MainTex"; for image effects. The shader's vertex stage makes its own full-screen
    // triangle from gl_VertexID, as blit.vert does; a "blit" material's "_Color" tints the copy.
    void blit(RenderTarget& src, RenderTarget& dst, const Material* material = nullptr);
    // Draws a material once over the whole viewport of the bound surface, with alpha blending when the
    // material blends; for afterRender() overlays. Its shader makes a full-screen triangle as blit does.
    void drawOverView(const Material& material);

private:
    struct View;
    struct Draw;
    struct LabelMesh;
    struct Font;

    void fitScreen();                   // a headless screen of the drawable's size
    void gather(const Camera& camera);  // the drawables of the camera's scene that it does not hide
    static View viewOf(const Camera& camera, const EyeView& eye, RenderTarget* surface);  // null target: surface
    static View cameraView(const Camera& camera, RenderTarget* surface, const PixelRect& viewport);  // as itself
    void renderCamera(Camera& camera, const View& view, bool notify);
    void renderOffscreen(Camera& camera, RenderTarget& target, const PixelRect& viewport);
    void renderViews(Camera& camera, const std::vector<EyeView>& eyes);
    void runEffects(Camera& camera, const std::vector<ImageEffect*>& effects, const View& view);
    void notifyAfterRender(Camera& camera);
    void clear(const Camera& camera, const PixelRect& viewport);
    void drawScene(const View& view);
    struct Passes;
    void collectMeshes(const View& view, Passes& passes);
    void drawLayer(const View& view, std::vector<Draw>& opaque, std::vector<Draw>& blended, bool overScene);
    void drawMeshes(const View& view, std::vector<Draw>& draws, bool blended);
    void drawLines(const View& view);
    void drawLabels(const View& view, bool overScene);
    void drawImmediate();
    void drawFullScreen(RenderTarget& src, const Material* material);
    void drawFullScreen(const Material& material, GLuint mainTexture, bool blended);
    void draw(const View& view, LoadedShader& shader, const Material& material, MeshBuffers& buffers,
              const Mat4& model);
    void prepareView(const View& view, LoadedShader& shader);
    RenderTarget& intermediate(size_t slot, PixelSize size);
    std::filesystem::path fontFile(const TextLabel& label) const;
    Font* font(const std::filesystem::path& file, int pixelSize, const SceneObject* user);
    void drawImmediateText(const View& overlay, const ImmediateQuad& q, Vec2 centre);
    LabelMesh* labelMesh(TextLabel& label);
    void sweep();
    size_t cachedEntries() const;

    World& world_;
    GraphicsContext& context_;
    ShaderLibrary shaders_;
    MeshCache meshes_;
    MeshBuffers transient_;  // line ribbons, refilled for each draw
    Texture white_;
    GlVertexArray emptyVertexArray_;  // a full-screen triangle needs no vertices
    ImmediateQuads immediate_;
    std::unique_ptr<ViewSource> viewSource_;
    std::unique_ptr<RenderTarget> screen_;
    std::vector<std::unique_ptr<RenderTarget>> intermediates_;
    std::map<std::pair<std::filesystem::path, int>, std::unique_ptr<Font>> fonts_;  // by file and size; null: failed
    std::unordered_map<const TextLabel*, std::unique_ptr<LabelMesh>> labels_;
    size_t sweptEntries_ = 0;  // cachedEntries() as the last sweep left them

    // Per view: the scene's drawables and what was bound last.
    std::vector<MeshRenderer*> meshRenderers_;
    std::vector<LineRenderer*> lines_;
    std::vector<TextLabel*> labelsInScene_;
    std::vector<Light*> lights_;
    std::vector<const LoadedShader*> preparedShaders_;
    const LoadedShader* boundShader_ = nullptr;
    const Material* boundMaterial_ = nullptr;
};

}  // namespace engine::render
