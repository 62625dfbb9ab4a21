/*
 * Holds the GLSL source of the 3D passes as vertex and fragment pairs: lit meshes with their
 * outline hulls, blob shadows, camera-facing particles and trail ribbons. The strings contain
 * neither a version line nor definitions for the KIND, TEXTURED, FLAT, HULL and PIXEL_FOG macros
 * they test, so these must be put in front before compiling, the same set for both halves of a lit
 * pair. Mesh, shadow and particle stages read the same per-instance block, whereas ribbons use
 * locations 1 and 2 for per-vertex colour and edge and so need their own vertex layout. Lit meshes
 * and ribbons are fogged; shadows and particles are not.
 */
#include "engine/render/SceneShaders.h"

namespace engine {

// Per-instance attributes (locations 2-6) come from one buffer shared by every 3D pass:
// few of them, because software GL fetches them again for every vertex.
const char* const SceneShaders::kLitVertex = R"(
// KIND picks the shading at compile time (0 normal, 1 outlined body, 2 rim-specular, 3
// grey), so software GL never pays for the branches it does not take. Every kind but the
// rim-specular one is lit here, per vertex: software GL shades a vertex once for the many
// pixels it covers, and a diffuse light barely differs from lighting per pixel. The fog is
// added here too unless PIXEL_FOG: linear in the depth, it interpolates exactly across any
// part that does not cross where the fog starts or ends, which is most of them. FLAT is for
// meshes whose faces are flat (nothing to interpolate across a face); HULL draws the outline
// colour. TEXTURED multiplies in a repeating texture, mapped across the mesh's bounds on the
// two axes its face lies along; such parts are fogged and greyed per pixel, after the texture.
#if (KIND == 2 || defined(TEXTURED)) && !defined(PIXEL_FOG)
#define PIXEL_FOG 1
#endif
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;

uniform mat4 uViewProjection;
uniform float uHullFromPosition;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uGreyScreen;
uniform vec3 uFogColor;
uniform vec2 uFog;
#ifdef TEXTURED
// The mesh's extent on each axis, and the texture's repeats (xy) and offset (zw).
uniform vec3 uMeshSize;
uniform vec4 uUvTransform;
out vec2 vUV;
#endif

#if KIND == 2
out vec3 vWorld;
#ifdef FLAT
flat out vec3 vNormal;
#else
out vec3 vNormal;
#endif
#endif
// Constant across a triangle only when no fog varies along it.
#if KIND == 2 || ((defined(FLAT) || defined(HULL)) && defined(PIXEL_FOG))
flat out vec3 vColor;
#else
out vec3 vColor;
#endif
// Constant over a part.
flat out float vAlpha;
#ifdef PIXEL_FOG
out float vDepth;
#endif

vec3 Desaturate(vec3 c) {
    return vec3(dot(c, vec3(0.299, 0.587, 0.114)));
}

// The grey screen effect, then the fog (whose colour comes greyed already).
vec3 Finish(vec3 color, float depth) {
#ifndef TEXTURED
    color = mix(color, Desaturate(color), uGreyScreen);
#endif
#ifndef PIXEL_FOG
    color = mix(color, uFogColor, clamp(depth * uFog.x + uFog.y, 0.0, 1.0));
#endif
    return color;
}

void main() {
    // The first column's w carries the outline width; the matrix itself is affine.
    mat4 model = mat4(vec4(aModel0.xyz, 0.0), aModel1, aModel2, aModel3);
    mat3 linear = mat3(model);
    // Exact for rotation times scale: the inverse transpose is the matrix over the squared
    // axis scales, which spares a per-instance normal matrix.
    vec3 scale2 = vec3(dot(linear[0], linear[0]), dot(linear[1], linear[1]),
                       dot(linear[2], linear[2]));
    vec3 n = normalize(linear * (aNormal / max(scale2, vec3(1e-12))));
    vec4 world = model * vec4(aPosition, 1.0);
#ifdef HULL
    {
        // Flat-faced shapes push out from their centre so the hull has no cracks at edges.
        vec3 fromCentre = linear * aPosition;
        vec3 dir = n;
        if (uHullFromPosition > 0.5 && dot(fromCentre, fromCentre) > 1e-8) {
            dir = normalize(fromCentre);
        }
        world.xyz += dir * aModel0.w;
    }
#endif
    gl_Position = uViewProjection * world;
    // A perspective projection's clip w is the view depth: linear across a triangle, so the
    // fog that depends on it interpolates exactly.
    float depth = gl_Position.w;
#ifdef PIXEL_FOG
    vDepth = depth;
#endif
#ifdef TEXTURED
    vec3 across = aPosition / max(uMeshSize, vec3(1e-6)) + 0.5;
    vec3 facing = abs(aNormal);
    vec2 uv = facing.y >= max(facing.x, facing.z) ? across.xz
              : facing.x >= facing.z              ? across.zy
                                                  : across.xy;
    vUV = uv * uUvTransform.xy + uUvTransform.zw;
#endif
#if KIND == 2
    vWorld = world.xyz;
    vNormal = n;
    vColor = aColor.rgb;
#elif defined(HULL)
    vColor = Finish(aColor.rgb, depth);
#else
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    vec3 lit = aColor.rgb * (uAmbient + uLightColor * diffuse);
#if KIND == 3
    lit = Desaturate(lit) * 0.85;
#endif
    vColor = Finish(lit, depth);
#endif
    vAlpha = aColor.a;
}
)";

// The macro tests around the inputs mirror those around the outputs of kLitVertex; change both
// together, or the names and flat qualifiers of the two stages stop matching. With uFog = (0.1,
// -1), fog starts at depth 10, is half at 15 and full from 20. Only KIND 2 is lit here: the
// highlight is cut where diffuse is 0, so faces turned from the light get none, and the rim adds
// 0.45 at grazing angles but only about 0.06 when facing is 0.5. A textured KIND 3 is desaturated
// again because the texel brings colour back; its 0.85 darkening was already applied per vertex.
const char* const SceneShaders::kLitFragment = R"(
#if (KIND == 2 || defined(TEXTURED)) && !defined(PIXEL_FOG)
#define PIXEL_FOG 1
#endif
#ifdef TEXTURED
in vec2 vUV;
uniform sampler2D uTexture;
#endif
#if KIND == 2
in vec3 vWorld;
#ifdef FLAT
flat in vec3 vNormal;
#else
in vec3 vNormal;
#endif
#endif
#if KIND == 2 || ((defined(FLAT) || defined(HULL)) && defined(PIXEL_FOG))
flat in vec3 vColor;
#else
in vec3 vColor;
#endif
flat in float vAlpha;
#ifdef PIXEL_FOG
in float vDepth;
#endif

uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
// Already greyed by the grey screen amount: fog and grey are both linear in the colour, so
// greying the two ends of the mix greys the result.
uniform vec3 uFogColor;
// Fog amount = depth * x + y, clamped: the range folded into a scale and an offset so that
// no pixel divides (both 0 without fog).
uniform vec2 uFog;
uniform float uGreyScreen;

layout(location = 0) out vec4 fragColor;

void main() {
#ifdef TEXTURED
    vec4 texel = texture(uTexture, vUV);
    vec3 base = vColor * texel.rgb;
    float alpha = vAlpha * texel.a;
#else
    vec3 base = vColor;
    float alpha = vAlpha;
#endif
#if KIND == 2
    vec3 n = normalize(vNormal);
    vec3 toLight = -uLightDirection;
    float diffuse = max(dot(n, toLight), 0.0);
    vec3 color = base * (uAmbient + uLightColor * diffuse);
    vec3 toEye = normalize(uCameraPosition - vWorld);
    vec3 halfway = normalize(toLight + toEye);
    float specular = diffuse > 0.0 ? pow(max(dot(n, halfway), 0.0), 40.0) : 0.0;
    float facing = 1.0 - max(dot(n, toEye), 0.0);
    color += uLightColor * specular * 0.7 + vec3(facing * facing * facing * 0.45);
    color = mix(color, vec3(dot(color, vec3(0.299, 0.587, 0.114))), uGreyScreen);
#else
    vec3 color = base;
#ifdef TEXTURED
#if KIND == 3
    color = vec3(dot(color, vec3(0.299, 0.587, 0.114)));
#endif
    color = mix(color, vec3(dot(color, vec3(0.299, 0.587, 0.114))), uGreyScreen);
#endif
#endif
#ifdef PIXEL_FOG
    float fog = clamp(vDepth * uFog.x + uFog.y, 0.0, 1.0);
    fragColor = vec4(mix(color, uFogColor, fog), alpha);
#else
    fragColor = vec4(color, alpha);
#endif
}
)";

// Takes the same instance layout as the lit meshes, but of aColor only the alpha counts, as the
// shadow's opacity. The w of aModel0 is replaced by 0 because the first matrix column must have
// none: any other value would make the position's w vary with x and distort the quad. Doubling the
// quad's x and z turns a half-extent of 0.5 into 1, so vLocal is 0 at the centre and 1 at the
// middle of a side, whatever the size or rotation of the instance.
const char* const SceneShaders::kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;

uniform mat4 uViewProjection;

out vec2 vLocal;
out float vOpacity;

void main() {
    mat4 model = mat4(vec4(aModel0.xyz, 0.0), aModel1, aModel2, aModel3);
    vLocal = aPosition.xz * 2.0;
    vOpacity = aColor.a;
    gl_Position = uViewProjection * (model * vec4(aPosition, 1.0));
}
)";

// Makes a round spot out of the square quad: full opacity up to r = 0.45, then a smooth fall to
// nothing at r = 1. An opacity of 0.4 thus gives 0.2 at r = 0.725, halfway through the fall. The
// quad's corners lie at about r = 1.41 and come out fully transparent. The colour is black, which
// desaturating would leave unchanged, so no grey uniform is needed. The softness exists only in
// alpha, so the draw needs blending on.
const char* const SceneShaders::kShadowFragment = R"(
in vec2 vLocal;
in float vOpacity;

layout(location = 0) out vec4 fragColor;

void main() {
    float r = length(vLocal);
    float alpha = vOpacity * (1.0 - smoothstep(0.45, 1.0, r));
    fragColor = vec4(0.0, 0.0, 0.0, alpha);
}
)";

// Particles: a unit quad turned to face the camera, sized and spun per instance
// (aModel0: centre and size, aModel1.x: rotation in radians).
const char* const SceneShaders::kBillboardVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 6) in vec4 aColor;

uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;

out vec2 vLocal;
flat out vec4 vColor;

void main() {
    float c = cos(aModel1.x);
    float s = sin(aModel1.x);
    vec2 corner = vec2(aPosition.x * c - aPosition.z * s, aPosition.x * s + aPosition.z * c);
    vec3 world = aModel0.xyz + (uCameraRight * corner.x + uCameraUp * corner.y) * aModel0.w;
    vLocal = aPosition.xz * 2.0;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Rounds the quad off like the blob shadow, with a wider solid core: alpha is whole up to 0.6 from
// the centre, half at 0.8 and zero from 1, so a particle of alpha 0.8 shows 0.4 there. The colour
// is not multiplied by alpha, so the blend has to do that. Grey mixes towards the luminance: pure
// red at uGreyScreen 0.5 becomes about (0.65, 0.15, 0.15).
const char* const SceneShaders::kBillboardFragment = R"(
in vec2 vLocal;
flat in vec4 vColor;

uniform float uGreyScreen;

layout(location = 0) out vec4 fragColor;

void main() {
    float alpha = vColor.a * (1.0 - smoothstep(0.6, 1.0, length(vLocal)));
    vec3 grey = vec3(dot(vColor.rgb, vec3(0.299, 0.587, 0.114)));
    fragColor = vec4(mix(vColor.rgb, grey, uGreyScreen), alpha);
}
)";

// Trails: strips of corners already placed in the world, facing the camera. Their colour is
// their own, unlit, with the grey screen effect and the fog; `edge` runs from one border (-1)
// to the other (1) and softens both.
const char* const SceneShaders::kRibbonVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in float aEdge;

uniform mat4 uViewProjection;

out vec4 vColor;
out float vEdge;
out float vDepth;

void main() {
    vColor = aColor;
    vEdge = aEdge;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
    vDepth = gl_Position.w;
}
)";

// Fades across the strip's width only: alpha is whole while the edge value is within 0.5 of the
// centre line, half at 0.75 and zero at either border; any fade along the length has to come from
// the vertex colours. Grey goes before fog because uFogColor is expected greyed already: in the
// other order, an amount of 0.5 would take the fog's share three quarters of the way to grey. Fog
// changes the colour but not alpha, so a distant trail turns to the fog colour at its own opacity
// instead of vanishing.
const char* const SceneShaders::kRibbonFragment = R"(
in vec4 vColor;
in float vEdge;
in float vDepth;

uniform float uGreyScreen;
uniform vec3 uFogColor;
uniform vec2 uFog;

layout(location = 0) out vec4 fragColor;

void main() {
    float alpha = vColor.a * (1.0 - smoothstep(0.5, 1.0, abs(vEdge)));
    vec3 grey = vec3(dot(vColor.rgb, vec3(0.299, 0.587, 0.114)));
    vec3 color = mix(vColor.rgb, grey, uGreyScreen);
    color = mix(color, uFogColor, clamp(vDepth * uFog.x + uFog.y, 0.0, 1.0));
    fragColor = vec4(color, alpha);
}
)";

}  // namespace engine
