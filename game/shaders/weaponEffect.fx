// The first-person weapon, modelled in camera space: matWorld (the view) brings the sun into camera
// space, Tex1 is the normal map, the muzzle flash (lightPos radius) brightens the weapon, and the sun
// is shadowed by the projected and depth maps. The scope subset (scope = 1) shows Tex0, the magnified
// copy of the screen centre, with a vignette that narrows as the lens (projMatrix) zooms.
uniform mat4 matWorldViewProj;
uniform mat4 matWorld;
uniform mat4 worldViewMatrix;
uniform mat4 projMatrix;
uniform mat4 texAdjMat;
uniform vec4 vecEye;
uniform vec4 sunDir;
uniform vec4 lightPos;
uniform float scope;
uniform sampler2D Tex0;
uniform sampler2D Tex1;
uniform sampler2D projTexture;
uniform sampler2D depthTexture;

#ifdef VERTEX
layout(location = 0) in vec3 inPos;
layout(location = 1) in vec3 inNormal;
layout(location = 2) in vec2 inUV;
layout(location = 3) in vec3 inTangent;
out vec2 uv;
out vec3 normal;
out vec3 tangent;
out vec3 viewPos;
out vec4 shadowCoord;
void vsMain()
{
    vec4 p = vec4(inPos, 1.0);
    gl_Position = matWorldViewProj * p;
    viewPos = (worldViewMatrix * p).xyz;
    normal = inNormal;
    tangent = inTangent;
    shadowCoord = texAdjMat * p;
    uv = inUV;
}
#endif

#ifdef FRAGMENT
in vec2 uv;
in vec3 normal;
in vec3 tangent;
in vec3 viewPos;
in vec4 shadowCoord;
out vec4 outColor;

float sunShadow()
{
    if (shadowCoord.w <= 0.0)
        return 1.0;
    vec2 st = shadowCoord.xy / shadowCoord.w;
    if (any(lessThan(st, vec2(0.0))) || any(greaterThan(st, vec2(1.0))))
        return 1.0;
    float stored = texture(depthTexture, st).r;
    float depth = (stored > 0.0 && shadowCoord.w > stored + 1.0) ? 0.5 : 1.0;
    return min(texture(projTexture, st).r, depth);
}

void psMain()
{
    if (scope > 0.5) {
        float zoom = max(projMatrix[1][1], 1.0);
        float vignette = clamp(1.0 - length(uv - 0.5) * 2.0 * sqrt(zoom) * 0.5, 0.0, 1.0);
        outColor = vec4(texture(Tex0, uv).rgb * vignette, 1.0);
        return;
    }
    vec3 n = normalize(normal);
    if (dot(tangent, tangent) > 1e-8) {
        vec3 t = normalize(tangent - n * dot(n, tangent));
        vec3 m = texture(Tex1, uv).xyz * 2.0 - 1.0;
        n = normalize(t * m.x + cross(n, t) * m.y + n * m.z);
    }
    vec3 sun = dot(sunDir.xyz, sunDir.xyz) > 0.0 ? normalize(mat3(matWorld) * sunDir.xyz) : vec3(0.0, 1.0, 0.0);
    float diffuse = max(dot(n, sun), 0.0) * sunShadow();
    vec3 toEye = normalize(-viewPos);
    float shine = vecEye.w > 0.0 ? pow(max(dot(reflect(-sun, n), toEye), 0.0), 16.0) * 0.3 : 0.0;
    vec4 base = texture(Tex0, uv);
    float flash = lightPos.w > 0.0 ? min(lightPos.w, 1.0) * 0.6 : 0.0;
    outColor = vec4(base.rgb * (0.4 + 0.6 * diffuse + flash) + vec3(shine), base.a);
}
#endif

technique Weapon {
    pass P0 { VertexShader = vsMain; PixelShader = psMain; CullMode = CCW; ZEnable = true; ZWriteEnable = true; }
}
