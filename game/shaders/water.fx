// Water tiles: two scrolling wave layers over the water texture, caustics and a fresnel-weighted
// reflection of the sky cube; wTime animates, gridCount (tile u, tile v, scale, sign) keeps the
// pattern continuous across tiles and alternates the wave direction. The water is drawn before the
// terrain and writes its depth, so ground below the surface stays hidden and ground above it shows.
uniform mat4 matWorldViewProj;
uniform vec4 gridCount;
uniform float wTime;
uniform vec4 eyePos;
uniform float fogStart;
uniform float fogEnd;
uniform vec4 fogColor;
uniform sampler2D waterTex;
uniform sampler2D causticTex;
uniform samplerCube envTex;

#ifdef VERTEX
layout(location = 0) in vec3 inPos;
layout(location = 1) in vec3 inNormal;
layout(location = 2) in vec2 inUV;
out vec2 uv;
out vec3 normal;
out float eyeDepth;
// The surface itself stays flat at the water height: the waves are in the ripples of the pixel
// stage. A surface that rose and fell would sweep its shore line back and forth over flat ground
// from one frame to the next.
void vsMain()
{
    gl_Position = matWorldViewProj * vec4(inPos, 1.0);
    uv = inUV + gridCount.xy;
    normal = inNormal;
    eyeDepth = gl_Position.w;
}
#endif

#ifdef FRAGMENT
in vec2 uv;
in vec3 normal;
in float eyeDepth;
out vec4 outColor;
void psMain()
{
    float flow = wTime * 0.05 * gridCount.w;
    vec2 a = uv * 4.0 + vec2(flow, flow * 0.5);
    vec2 b = uv * 6.0 - vec2(flow * 0.7, -flow);
    vec3 ripple = (texture(waterTex, a).rgb + texture(waterTex, b).rgb) - 1.0;
    vec3 n = normalize(normalize(normal + vec3(0.0, 1.0, 0.0)) + vec3(ripple.x, 0.0, ripple.z) * 0.3);
    vec3 base = texture(waterTex, uv * gridCount.z + vec2(flow)).rgb;
    vec3 caustic = texture(causticTex, uv * 3.0 - vec2(flow)).rgb;
    // Seen from higher above, the surface reflects more of the sky.
    float fresnel = clamp(0.25 + eyePos.y * 0.002, 0.25, 0.75);
    vec3 sky = texture(envTex, reflect(vec3(0.0, -0.6, 0.8), n)).rgb;
    vec3 colour = mix(base * 0.6 + caustic * 0.3, sky, fresnel);
    float fog = fogEnd > fogStart ? clamp((fogEnd - eyeDepth) / (fogEnd - fogStart), 0.0, 1.0) : 1.0;
    outColor = vec4(mix(fogColor.rgb, colour, fog), 0.8);
}
#endif

technique Water {
    pass P0 { VertexShader = vsMain; PixelShader = psMain; CullMode = None; AlphaBlendEnable = true; SrcBlend = SrcAlpha; DestBlend = InvSrcAlpha; ZEnable = true; ZWriteEnable = true; }
}
