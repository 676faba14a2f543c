#pragma once
// Names and markers that stand at points of the scene and face the screen at their size in pixels (what SoText2
// and SoMarkerSet draw), kept as a list and drawn together: each frame places them at their points' window
// positions and draws all of them from the glyph atlas's texture with one call. A name's and a marker's own node
// draws through a list of one, so that a frame drawn from a routine's kept list is the same picture.

#include <Inventor/SbVec3f.h>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class SbMatrix;
class SoGLRenderAction;
class SoState;

namespace kelvane {

class ScreenGlyphs {
public:
    enum class Justification { kLeft, kRight, kCenter };
    using Colour = std::array<std::uint8_t, 4>;

    // The lines of the text, each below the one before; its first line's base line at the anchor.
    void AddText(const SbVec3f& anchor, const std::vector<const char*>& lines, Justification justification,
                 const Colour& colour);
    void AddMarker(const SbVec3f& anchor, int markerIndex, const Colour& colour);
    void Clear();
    bool IsEmpty() const { return m_items.empty(); }
    std::size_t ItemCount() const { return m_items.size(); }
    const SbVec3f& Anchor(std::size_t item) const { return m_items[item].anchor; }
    // What was added after the list held that many items is taken out again.
    void TruncateTo(std::size_t itemCount);

    // The anchors are in the state's current model space. While a gathering is open on this thread the glyphs are
    // only placed, and drawn with the gathering's.
    void Draw(SoGLRenderAction* action) const;
    // A node's own names or markers drawn alone: add puts them into the list, their anchors in the state's model
    // space. No render cache may keep them, since where they fall depends on the camera.
    static void DrawAlone(SoGLRenderAction* action, const std::function<void(ScreenGlyphs&)>& add);

    // The colour the state draws names and markers in: the diffuse colour, opaque.
    static Colour CurrentColour(SoState* state);

    // The lists drawn while it is open (nested ones join the outermost) are drawn together when the outermost ends:
    // a draw of its own for each routine's few names, with the state it set and took back, cost the renderer more
    // than their pixels. The quads are placed as each list is met, so they stand where its own transformation puts
    // them.
    class Gathering {
    public:
        explicit Gathering(SoGLRenderAction* action);
        ~Gathering();
        Gathering(const Gathering&) = delete;
        Gathering& operator=(const Gathering&) = delete;

    private:
        SoGLRenderAction* m_action;
        bool m_outermost;
    };
    // What the open gathering holds, drawn now: before anything not drawn from such a list, which may blend over the
    // names or hide them.
    static void DrawGathered(SoGLRenderAction* action);

private:
    struct Placed {
        std::int16_t x;
        std::int16_t y;
        bool marker;
        std::uint8_t character;
        std::int16_t markerIndex;
    };
    struct Item {
        SbVec3f anchor;
        Colour colour;
        std::uint32_t firstGlyph;
        std::uint32_t glyphCount;
    };
    struct Vertex {
        float x, y, z;
        float s, t;
        Colour colour;
    };

    struct OpenGathering {
        int depth = 0;
        std::vector<Vertex> quads;
    };

    // The quads of every item whose anchor the view shows, in window pixels.
    void MakeQuads(SoState* state, std::vector<Vertex>& quads) const;
    void DrawNow(SoGLRenderAction* action) const;
    static OpenGathering& ThisThreadsGathering();
    static void DrawQuads(SoGLRenderAction* action, const std::vector<Vertex>& quads);

    std::vector<Item> m_items;
    std::vector<Placed> m_glyphs;
};

} // namespace kelvane
