// Physics objects: colour, lightmap (StyleMap) and tiled detail (Tex0) with per-pixel sun light from
// the vertex normal, the projected and depth shadows, the point light of the player or the muzzle
// flash through the falloff volume, a faint sky reflection and linear fog.
uniform mat4 matWorldViewProj;
uniform mat4 matWorld;
uniform mat4 invWorldTranspose;
uniform mat4 worldViewMatrix;
uniform mat4 projMatrix;
uniform mat4 matWorldLightViewProj;
uniform mat4 texAdjMat;
uniform vec4 sunDir;
uniform vec4 vecEye;
uniform vec4 eyePos;
uniform vec4 lightPos;
uniform float fogStart;
uniform float fogEnd;
uniform vec4 fogColor;
uniform sampler2D ColorMap;
uniform sampler2D StyleMap;
uniform sampler2D Tex0;
uniform samplerCube skyTex;
uniform sampler3D volTex;
uniform sampler2D projTexture;
uniform sampler2D depthTexture;

const float kReflectivity = 0.15;
const float kDetailRepeat = 8.0;

#ifdef VERTEX
layout(location = 0) in vec3 inPos;
layout(location = 1) in vec3 inNormal;
layout(location = 2) in vec2 inUV;
out vec2 uv;
out vec3 worldPos;
out vec3 worldNormal;
out vec4 shadowCoord;
out float lightDepth;
out float viewDistance;
void vsMain()
{
    vec4 p = vec4(inPos, 1.0);
    gl_Position = matWorldViewProj * p;
    worldPos = (matWorld * p).xyz;
    worldNormal = normalize(mat3(invWorldTranspose) * inNormal);
    shadowCoord = texAdjMat * p;
    lightDepth = (matWorldLightViewProj * p).w;
    viewDistance = length((worldViewMatrix * p).xyz);
    uv = inUV;
}
#endif

#ifdef FRAGMENT
in vec2 uv;
in vec3 worldPos;
in vec3 worldNormal;
in vec4 shadowCoord;
in float lightDepth;
in float viewDistance;
out vec4 outColor;

// An empty unit reads as a 1 x 1 black texture on some drivers, so one texel does not count as bound.
bool bound(sampler2D s) { return textureSize(s, 0).x > 1; }

float sunShadow()
{
    if (shadowCoord.w <= 0.0)
        return 1.0;
    vec2 st = shadowCoord.xy / shadowCoord.w;
    if (any(lessThan(st, vec2(0.0))) || any(greaterThan(st, vec2(1.0))))
        return 1.0;
    float stored = texture(depthTexture, st).r;
    float depth = (stored > 0.0 && lightDepth > stored + 1.0) ? 0.5 : 1.0;
    return min(texture(projTexture, st).r, depth);
}

float pointLight()
{
    if (lightPos.w <= 0.0)
        return 0.0;
    vec3 d = (worldPos - lightPos.xyz) / lightPos.w;
    if (dot(d, d) >= 1.0)
        return 0.0;
    return texture(volTex, vec3(0.265625) + d * 0.25).r;
}

void psMain()
{
    vec4 base = texture(ColorMap, uv);
    vec3 colour = base.rgb;
    if (bound(StyleMap))
        colour *= texture(StyleMap, uv).rgb * 2.0;
    // The detail fades out where a texel of it would be smaller than a pixel.
    float detailFade = clamp(projMatrix[1][1] * 64.0 / max(viewDistance, 1.0), 0.0, 1.0);
    if (bound(Tex0))
        colour = mix(colour, colour * texture(Tex0, uv * kDetailRepeat).rgb * 2.0, detailFade);

    vec3 n = normalize(worldNormal);
    vec3 toEye = vecEye.w > 0.0 ? normalize(vecEye.xyz) : normalize(eyePos.xyz - worldPos);
    vec3 toSun = dot(sunDir.xyz, sunDir.xyz) > 0.0 ? normalize(sunDir.xyz) : vec3(0.0, 1.0, 0.0);
    float diffuse = max(dot(n, toSun), 0.0) * sunShadow();
    vec3 shaded = colour * (0.35 + 0.65 * diffuse + pointLight());
    shaded = mix(shaded, texture(skyTex, reflect(-toEye, n)).rgb, kReflectivity);
    float distanceToEye = length(worldPos - eyePos.xyz);
    float fog = fogEnd > fogStart ? clamp((fogEnd - distanceToEye) / (fogEnd - fogStart), 0.0, 1.0) : 1.0;
    outColor = vec4(mix(fogColor.rgb, shaded, fog), base.a);
}
#endif

technique ObjectMapped {
    pass P0 { VertexShader = vsMain; PixelShader = psMain; CullMode = CCW; ZEnable = true; ZWriteEnable = true; }
}
