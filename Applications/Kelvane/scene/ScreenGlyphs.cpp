#include "Applications/Kelvane/scene/ScreenGlyphs.h"

#include "Applications/Kelvane/scene/GlyphAtlas.h"

#include <Inventor/SbColor.h>
#include <Inventor/SbMatrix.h>
#include <Inventor/SbVec4f.h>
#include <Inventor/actions/SoGLRenderAction.h>
#include <Inventor/elements/SoGLCacheContextElement.h>
#include <Inventor/elements/SoLazyElement.h>
#include <Inventor/elements/SoModelMatrixElement.h>
#include <Inventor/elements/SoProjectionMatrixElement.h>
#include <Inventor/elements/SoViewingMatrixElement.h>
#include <Inventor/elements/SoViewportRegionElement.h>
#include <Inventor/misc/SoState.h>
#include <Inventor/system/gl.h>

#include <cmath>

namespace kelvane {

namespace {

// Alpha of the atlas's covered texels is 255, of the others 0.
constexpr float kCoveredTexel = 0.5f;
// A name or a marker stands this much nearer than its point: a line through the point (its own path, seen side on)
// lies at the same depth, and which of the two Coin's depth test (less or equal) then kept depended on which was
// drawn last. Some hundred steps of a 24-bit depth buffer.
constexpr float kNearerThanItsPoint = 1.0f / 65536;

} // namespace

void ScreenGlyphs::AddText(const SbVec3f& anchor, const std::vector<const char*>& lines, Justification justification,
                           const Colour& colour)
{
    const GlyphAtlas& atlas = GlyphAtlas::Instance();
    Item item{anchor, colour, std::uint32_t(m_glyphs.size()), 0};
    int y = 0;
    for (const char* line : lines) {
        const int width = atlas.TextWidth(line);
        int x = justification == Justification::kLeft ? 0 : justification == Justification::kRight ? -width : -width / 2;
        for (const char* character = line; *character != '\0'; ++character) {
            const auto code = static_cast<std::uint8_t>(*character);
            if (atlas.Character(code).width > 0)
                m_glyphs.push_back({std::int16_t(x), std::int16_t(y), false, code, 0});
            x += atlas.Character(code).advance;
        }
        y -= atlas.LineHeight();
    }
    item.glyphCount = std::uint32_t(m_glyphs.size()) - item.firstGlyph;
    if (item.glyphCount > 0)
        m_items.push_back(item);
}

// A marker of no size draws nothing, but stays in the list as the point a pick still meets.
void ScreenGlyphs::AddMarker(const SbVec3f& anchor, int markerIndex, const Colour& colour)
{
    const bool drawn = GlyphAtlas::Instance().Marker(markerIndex).width != 0;
    m_items.push_back({anchor, colour, std::uint32_t(m_glyphs.size()), drawn ? 1u : 0u});
    if (drawn)
        m_glyphs.push_back({0, 0, true, 0, std::int16_t(markerIndex)});
}

void ScreenGlyphs::TruncateTo(std::size_t itemCount)
{
    if (itemCount >= m_items.size())
        return;
    m_glyphs.resize(m_items[itemCount].firstGlyph);
    m_items.resize(itemCount);
}

void ScreenGlyphs::Clear()
{
    m_items.clear();
    m_glyphs.clear();
}

ScreenGlyphs::Colour ScreenGlyphs::CurrentColour(SoState* state)
{
    const std::uint32_t packed = SbColor(SoLazyElement::getDiffuse(state, 0)).getPackedValue(0.0f);
    return {std::uint8_t(packed >> 24), std::uint8_t(packed >> 16), std::uint8_t(packed >> 8), 255};
}

void ScreenGlyphs::MakeQuads(SoState* state, std::vector<Vertex>& quads) const
{
    const GlyphAtlas& atlas = GlyphAtlas::Instance();
    const SbMatrix toClip =
        SoModelMatrixElement::get(state) * SoViewingMatrixElement::get(state) * SoProjectionMatrixElement::get(state);
    const SbVec2s viewport = SoViewportRegionElement::get(state).getViewportSizePixels();
    const SbVec2s texture = atlas.TextureSize();
    for (const Item& item : m_items) {
        SbVec4f clip;
        toClip.multVecMatrix(SbVec4f(item.anchor[0], item.anchor[1], item.anchor[2], 1.0f), clip);
        if (!(clip[3] > 0.0f))
            continue;
        const float depth = clip[2] / clip[3];
        if (!(depth >= -1.0f && depth <= 1.0f))
            continue;
        const float originX = std::floor((clip[0] / clip[3] + 1.0f) * 0.5f * float(viewport[0]));
        const float originY = std::floor((clip[1] / clip[3] + 1.0f) * 0.5f * float(viewport[1]));
        // The window projection below maps z to -z.
        const float z = kNearerThanItsPoint - depth;
        for (std::uint32_t index = item.firstGlyph; index < item.firstGlyph + item.glyphCount; ++index) {
            const Placed& placed = m_glyphs[index];
            const GlyphAtlas::Glyph& glyph =
                placed.marker ? atlas.Marker(placed.markerIndex) : atlas.Character(placed.character);
            const float left = originX + float(placed.x + glyph.offsetX);
            const float bottom = originY + float(placed.y + glyph.offsetY);
            const float s0 = float(glyph.left) / float(texture[0]);
            const float t0 = float(glyph.bottom) / float(texture[1]);
            const float s1 = float(glyph.left + glyph.width) / float(texture[0]);
            const float t1 = float(glyph.bottom + glyph.height) / float(texture[1]);
            quads.push_back({left, bottom, z, s0, t0, item.colour});
            quads.push_back({left + float(glyph.width), bottom, z, s1, t0, item.colour});
            quads.push_back({left + float(glyph.width), bottom + float(glyph.height), z, s1, t1, item.colour});
            quads.push_back({left, bottom + float(glyph.height), z, s0, t1, item.colour});
        }
    }
}

// Its quads are kept between frames, so that a frame allocates nothing once the largest gathering has been drawn.
ScreenGlyphs::OpenGathering& ScreenGlyphs::ThisThreadsGathering()
{
    thread_local OpenGathering gathering;
    return gathering;
}

ScreenGlyphs::Gathering::Gathering(SoGLRenderAction* action)
    : m_action(action), m_outermost(ThisThreadsGathering().depth++ == 0)
{
}

ScreenGlyphs::Gathering::~Gathering()
{
    --ThisThreadsGathering().depth;
    if (m_outermost)
        DrawGathered(m_action);
}

void ScreenGlyphs::DrawGathered(SoGLRenderAction* action)
{
    std::vector<Vertex>& quads = ThisThreadsGathering().quads;
    if (quads.empty())
        return;
    DrawQuads(action, quads);
    quads.clear();
}

void ScreenGlyphs::Draw(SoGLRenderAction* action) const
{
    OpenGathering& gathering = ThisThreadsGathering();
    if (gathering.depth > 0)
        MakeQuads(action->getState(), gathering.quads);
    else
        DrawNow(action);
}

void ScreenGlyphs::DrawNow(SoGLRenderAction* action) const
{
    if (m_items.empty())
        return;
    thread_local std::vector<Vertex> quads;
    quads.clear();
    MakeQuads(action->getState(), quads);
    if (!quads.empty())
        DrawQuads(action, quads);
}

// Drawn at once even within a gathering: the node is drawn through where the kept lists are not.
void ScreenGlyphs::DrawAlone(SoGLRenderAction* action, const std::function<void(ScreenGlyphs&)>& add)
{
    ScreenGlyphs glyphs;
    add(glyphs);
    glyphs.DrawNow(action);
    SoGLCacheContextElement::shouldAutoCache(action->getState(), SoGLCacheContextElement::DONT_AUTO_CACHE);
}

// Every GL state this changes is pushed and popped: Coin keeps its own record of the state it has set. Lighting
// is only switched off, which the enables hold.
void ScreenGlyphs::DrawQuads(SoGLRenderAction* action, const std::vector<Vertex>& quads)
{
    SoState* state = action->getState();
    const SbVec2s viewport = SoViewportRegionElement::get(state).getViewportSizePixels();
    glPushAttrib(GL_ENABLE_BIT | GL_TEXTURE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT | GL_TRANSFORM_BIT |
                 GL_POLYGON_BIT);
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_TEXTURE_2D);
    GlyphAtlas::Instance().Bind(state);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, kCoveredTexel);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, viewport[0], 0, viewport[1], -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDisableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, sizeof(Vertex), &quads.front().x);
    glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), &quads.front().s);
    glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(Vertex), quads.front().colour.data());
    glDrawArrays(GL_QUADS, 0, GLsizei(quads.size()));
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopClientAttrib();
    glPopAttrib();
}

} // namespace kelvane
