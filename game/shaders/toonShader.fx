// Toon edges: where the camera-space depth in depthTexture (its first channel, the distance along
// the view) jumps between neighbouring texels, ink is laid over the frame; the ink takes its colour
// from ColorMap where one is set, black otherwise.
uniform mat4 matWorldViewProj;
uniform sampler2D depthTexture;
uniform sampler2D ColorMap;

const float kEdgeJump = 0.05;

#ifdef VERTEX
layout(location = 0) in vec4 inPos;
layout(location = 2) in vec2 inUV;
out vec2 uv;
void vsMain()
{
    gl_Position = matWorldViewProj * vec4(inPos.xyz, 1.0);
    uv = inUV;
}
#endif

#ifdef FRAGMENT
in vec2 uv;
out vec4 outColor;

// Lookups stop at the map's border rather than wrapping to the far side.
float depthAt(vec2 at)
{
    vec2 halfTexel = 0.5 / vec2(max(textureSize(depthTexture, 0), ivec2(1)));
    return texture(depthTexture, clamp(at, halfTexel, 1.0 - halfTexel)).r;
}

void psMain()
{
    vec2 texel = 1.0 / vec2(max(textureSize(depthTexture, 0), ivec2(1)));
    vec2 centre = uv;
    float d = depthAt(centre);
    float jump = max(max(abs(depthAt(centre + vec2(texel.x, 0.0)) - d), abs(depthAt(centre - vec2(texel.x, 0.0)) - d)),
                     max(abs(depthAt(centre + vec2(0.0, texel.y)) - d), abs(depthAt(centre - vec2(0.0, texel.y)) - d)));
    float nearest = max(d, 1.0);
    if (jump < kEdgeJump * nearest)
        discard;
    vec3 ink = textureSize(ColorMap, 0).x > 0 ? texture(ColorMap, uv).rgb : vec3(0.0);
    outColor = vec4(ink, 1.0);
}
#endif

technique Toon {
    pass P0 { VertexShader = vsMain; PixelShader = psMain; CullMode = None; ZEnable = false; ZWriteEnable = false; }
}
