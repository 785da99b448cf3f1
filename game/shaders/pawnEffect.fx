// Pawns: palette skinning with up to 64 bones (three stored weights, the fourth implied), a tangent
// space normal map, the cloth colour tinting where the style map marks cloth, a tiled detail
// texture, sun light shadowed by the projected and depth maps, the muzzle flash as a point light,
// and linear fog.
uniform mat4 matWorldViewProj;
uniform mat4 matWorld;
uniform mat4 matInvTransWorld;
uniform mat4 worldViewMatrix;
uniform mat4 projMatrix;
uniform mat4 inViewMat;
uniform mat4 matViewProj;
uniform mat4 matLightViewProj;
uniform mat4 texAdjMat;
uniform mat4 Bones[64];
uniform float numBones;
uniform vec4 sunDir;
uniform vec4 eyePos;
uniform vec4 clothColor;
uniform vec4 lightPos;
uniform float fogStart;
uniform float fogEnd;
uniform vec4 fogColor;
uniform sampler2D ColorMap;
uniform sampler2D BumpMap;
uniform sampler2D StyleMap;
uniform sampler2D Tex0;
uniform sampler2D projTexture;
uniform sampler2D depthTexture;

const float kDetailRepeat = 8.0;

#ifdef VERTEX
layout(location = 0) in vec3 inPos;
layout(location = 1) in vec3 inNormal;
layout(location = 2) in vec2 inUV;
layout(location = 3) in vec3 inTangent;
layout(location = 4) in vec4 inBlendWeights;
layout(location = 5) in vec4 inBlendIndices;
out vec2 uv;
out vec3 worldPos;
out vec3 worldNormal;
out vec3 worldTangent;
out vec4 shadowCoord;
out float lightDepth;
out float viewDistance;

mat4 skinMatrix()
{
    vec3 w = inBlendWeights.xyz;
    vec4 weights = vec4(w, 1.0 - w.x - w.y - w.z);
    ivec4 bone = clamp(ivec4(inBlendIndices + 0.5), ivec4(0), ivec4(63));
    return Bones[bone.x] * weights.x + Bones[bone.y] * weights.y + Bones[bone.z] * weights.z +
           Bones[bone.w] * weights.w;
}

void vsMain()
{
    vec4 p = vec4(inPos, 1.0);
    if (numBones > 0.5) {
        // The palette holds world matrices: the skinned point is already in world space.
        mat4 skin = skinMatrix();
        vec4 world = skin * p;
        worldPos = world.xyz;
        worldNormal = normalize(mat3(skin) * inNormal);
        worldTangent = mat3(skin) * inTangent;
        gl_Position = matViewProj * world;
    } else {
        worldPos = (matWorld * p).xyz;
        worldNormal = normalize(mat3(matInvTransWorld) * inNormal);
        worldTangent = mat3(matWorld) * inTangent;
        gl_Position = matWorldViewProj * p;
    }
    // The shadow lookup follows the pawn's position only, not its turning.
    shadowCoord = texAdjMat * vec4(worldPos - matWorld[3].xyz, 1.0);
    lightDepth = (matLightViewProj * vec4(worldPos, 1.0)).w;
    viewDistance = length((worldViewMatrix * p).xyz);
    uv = inUV;
}
#endif

#ifdef FRAGMENT
in vec2 uv;
in vec3 worldPos;
in vec3 worldNormal;
in vec3 worldTangent;
in vec4 shadowCoord;
in float lightDepth;
in float viewDistance;
out vec4 outColor;

// An empty unit reads as a 1 x 1 black texture on some drivers, so one texel does not count as bound.
bool bound(sampler2D s) { return textureSize(s, 0).x > 1; }

vec3 mappedNormal()
{
    vec3 n = normalize(worldNormal);
    if (!bound(BumpMap) || dot(worldTangent, worldTangent) < 1e-8)
        return n;
    vec3 t = normalize(worldTangent - n * dot(n, worldTangent));
    vec3 b = cross(n, t);
    vec3 m = texture(BumpMap, uv).xyz * 2.0 - 1.0;
    return normalize(t * m.x + b * m.y + n * m.z);
}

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

float flashLight()
{
    if (lightPos.w <= 0.0)
        return 0.0;
    float d = length(worldPos - lightPos.xyz) / lightPos.w;
    return clamp(1.0 - d, 0.0, 1.0);
}

void psMain()
{
    vec4 base = texture(ColorMap, uv);
    vec3 colour = base.rgb;
    if (bound(StyleMap))
        colour = mix(colour, colour * clothColor.rgb, texture(StyleMap, uv).r);
    float detailFade = clamp(projMatrix[1][1] * 32.0 / max(viewDistance, 1.0), 0.0, 1.0);
    if (bound(Tex0))
        colour = mix(colour, colour * texture(Tex0, uv * kDetailRepeat).rgb * 2.0, detailFade);

    vec3 n = mappedNormal();
    vec3 toSun = dot(sunDir.xyz, sunDir.xyz) > 0.0 ? normalize(sunDir.xyz) : vec3(0.0, 1.0, 0.0);
    vec3 toEye = normalize(inViewMat[3].xyz - worldPos);
    float diffuse = max(dot(n, toSun), 0.0) * sunShadow();
    float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * 0.2;
    vec3 shaded = colour * (0.35 + 0.65 * diffuse + flashLight()) + vec3(rim);
    float distanceToEye = length(worldPos - eyePos.xyz);
    float fog = fogEnd > fogStart ? clamp((fogEnd - distanceToEye) / (fogEnd - fogStart), 0.0, 1.0) : 1.0;
    outColor = vec4(mix(fogColor.rgb, shaded, fog), base.a);
}
#endif

technique Pawn {
    pass P0 { VertexShader = vsMain; PixelShader = psMain; CullMode = CCW; ZEnable = true; ZWriteEnable = true; }
}
