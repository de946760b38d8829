// GLSL sources. Colours are lit by a warm sun and a sky/ground ambient fill;
// shadows come from a depth map compared in hardware and averaged over a
// few taps, so their edges are soft.
#include "engine/render/shaders.h"

namespace engine::shaders {

// Holds the GLSL for three vertex and fragment pairs, whose varyings match by name. The lit pair
// shades instanced meshes, the depth pair draws the same meshes through the light's matrix, and
// the sprite pair draws quads from a centre and two half-axes. The lit and depth vertex stages
// number their shared attributes alike and must place vertices by the same maths, or shadows part
// from their shapes. A negative iRounding.w marks an ordinary mesh. Otherwise, a corner sign of 1
// with inner half size 0.4 and radius 0.1 lands at 0.5 where the normal points along that axis.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 aColor;  // white unless the mesh has colours
// A rounded box drawn from its shape: the mesh holds each vertex's corner
// (signs) and normal, the instance the inner half size and the radius.
layout(location = 9) in vec4 iRounding;

uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform float uNormalOffset;

out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
out vec4 vShadowPos;

void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec3 local = iRounding.w >= 0.0 ? aPosition * iRounding.xyz + aNormal * iRounding.w : aPosition;
  vec4 world = model * vec4(local, 1.0);
  // Normals under a non-uniform scale: the inverse transpose of rotation ×
  // scale is the matrix divided by the squared scale of each axis.
  mat3 m3 = mat3(model);
  vec3 scale2 = vec3(dot(m3[0], m3[0]), dot(m3[1], m3[1]), dot(m3[2], m3[2]));
  vNormal = normalize(m3 * (aNormal / max(scale2, vec3(1e-12))));
  vUV = aUV;
  vColor = iColor * aColor;
  vShadowPos = uLightViewProj * vec4(world.xyz + vNormal * uNormalOffset, 1.0);
  gl_Position = uViewProj * world;
}
)";

const char* const kLitFragment = R"(
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
in vec4 vShadowPos;

uniform sampler2D uTexture;
uniform highp sampler2DShadow uShadowMap;
uniform int uUseTexture;
uniform int uAlphaTest;
uniform float uCutoff;
uniform int uBlend;
uniform int uPremultiply;
uniform int uUnlit;
uniform int uShadows;  // 0 none, 1 hard, 2 soft
uniform float uShadowStrength;
uniform float uShadowBias;
uniform float uShadowTexel;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uViewDir;  // towards the viewer
uniform vec3 uViewerFill;

layout(location = 0) out vec4 fragColor;

float Visibility() {
  vec3 p = vShadowPos.xyz / vShadowPos.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  p.z -= uShadowBias;
  if (uShadows == 1) return texture(uShadowMap, p);
  // Four filtered taps a texel and a half apart: each is already a 2 × 2
  // comparison, so together they blur the edge over about four texels.
  float d = uShadowTexel * 1.5;
  float sum = texture(uShadowMap, vec3(p.xy + vec2(-d, -d), p.z)) + texture(uShadowMap, vec3(p.xy + vec2(d, -d), p.z)) +
              texture(uShadowMap, vec3(p.xy + vec2(-d, d), p.z)) + texture(uShadowMap, vec3(p.xy + vec2(d, d), p.z));
  return sum * 0.25;
}

void main() {
  vec4 base = vColor;
  if (uUseTexture != 0) base *= texture(uTexture, vec2(vUV.x, 1.0 - vUV.y));
#ifdef CUTOUT
  if (uAlphaTest != 0 && base.a < uCutoff) discard;
#endif
  vec3 rgb = base.rgb;
  if (uUnlit == 0) {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float direct = max(dot(n, -uLightDir), 0.0);
    float lit = uShadows != 0 ? mix(1.0, Visibility(), uShadowStrength) : 1.0;
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5) + uViewerFill * max(dot(n, uViewDir), 0.0);
    rgb = base.rgb * (ambient + uLightColor * direct * lit);
  }
  float a = uBlend != 0 ? base.a : 1.0;
  if (uPremultiply != 0) rgb *= a;
  fragColor = vec4(rgb, a);
}
)";

// Normals serve only to push out rounded boxes here. The shift by uNormalOffset is left to
// kLitVertex, which moves the point it looks up and not the caster. A change to the rounding or
// model maths has to be made in both shaders.
const char* const kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 aColor;
layout(location = 9) in vec4 iRounding;
layout(location = 1) in vec3 aNormal;

uniform mat4 uLightViewProj;
out vec2 vUV;
out float vAlpha;

void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vUV = aUV;
  vAlpha = iColor.a * aColor.a;
  vec3 local = iRounding.w >= 0.0 ? aPosition * iRounding.xyz + aNormal * iRounding.w : aPosition;
  gl_Position = uLightViewProj * model * vec4(local, 1.0);
}
)";

// No colour is written; the depth comes from rasterising. With CUTOUT, alpha is tested as in
// kLitFragment, so holes in a part are holes in its shadow. There is no uUseTexture switch, so the
// bound texture's alpha counts whenever uAlphaTest is on.
const char* const kDepthFragment = R"(
in vec2 vUV;
in float vAlpha;
uniform sampler2D uTexture;
uniform int uAlphaTest;
uniform float uCutoff;

void main() {
#ifdef CUTOUT
  if (uAlphaTest != 0 && vAlpha * texture(uTexture, vec2(vUV.x, 1.0 - vUV.y)).a < uCutoff) discard;
#endif
}
)";

// Corners run from −1 to 1, which is why iRight and iUp are half sizes. Corner (1, 1) lands at
// centre + right + up and reads UV (1, 0), the top right of the picture.
const char* const kSpriteVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec3 iCenter;
layout(location = 2) in vec3 iRight;
layout(location = 3) in vec3 iUp;
layout(location = 4) in vec4 iColor;

uniform mat4 uViewProj;
out vec2 vUV;
out vec4 vColor;

void main() {
  // Texture rows run from the top.
  vUV = vec2(aCorner.x * 0.5 + 0.5, 0.5 - aCorner.y * 0.5);
  vColor = iColor;
  gl_Position = uViewProj * vec4(iCenter + aCorner.x * iRight + aCorner.y * iUp, 1.0);
}
)";

// The cut at 0.004, about one step of an 8-bit alpha, drops pixels too faint to show. Colour goes
// out without being multiplied by alpha.
const char* const kSpriteFragment = R"(
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;

void main() {
  vec4 c = vColor * texture(uTexture, vUV);
  if (c.a < 0.004) discard;
  fragColor = c;
}
)";

}  // namespace engine::shaders
