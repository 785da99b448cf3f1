#pragma once

#include <stb/stb_image_write.h>

#include <cstdint>
#include <string>
#include <vector>

#include "binding/ScriptFixture.h"
#include "particles/ParticleSystemManager.h"

// An engine with its name tables, a game script and a particle system read from a particle file the
// test writes. The graphics device is started only by tests that load textures or draw.
class ParticleFixture : public ScriptFixture {
protected:
    void SetUp() override {
        ScriptFixture::SetUp();
        std::filesystem::create_directories(root / "textures");
        engine->particles = std::make_unique<ParticleSystemManager>();
        ASSERT_TRUE(load("INIT [() { }]"));
    }

    ParticleSystemManager& particles() { return *engine->particles; }

    bool loadParticles(const std::string& text) {
        writeFile("data/particle.orv", text);
        return particles().loadParticleData(*engine, engine->renderStateTables.get(), "particle.orv");
    }

    // One record of an effect whose particles neither move nor fade; `extra` adds or overrides keys.
    static std::string record(const std::string& name, const std::string& extra = "") {
        return "BEGIN# TYPE# PARTICLE EFFECTNAME# " + name +
               " LIFETIME# 10 SIZE# 1 RADIUS# 5 COLOR# 1 1 1 1 COLORFADE01# 1 1 1 1 COLORFADE02# 1 1 1 1"
               " COLORFADE03# 1 1 1 1 " +
               extra + " END#\n";
    }

    std::vector<int> burstCounts(int row) const {
        std::vector<int> counts;
        for (const ParticleBurst& burst : engine->particles->bursts(row)) {
            if (burst.active) counts.push_back(burst.count);
        }
        return counts;
    }

    void startDevice() {
        useDevice(true);
        GraphicsDevice& graphics = GraphicsDevice::instance();
        ASSERT_TRUE(graphics.create(window, kScreenSize, kScreenSize, false)) << graphics.lastError();
        device = graphics.device();
        engine->screenWidth = kScreenSize;
        engine->screenHeight = kScreenSize;
    }

    // A 4 x 4 opaque image of one colour, 0xRRGGBB, as PNG or (by its name's ending) BMP.
    void writeImage(const std::string& name, std::uint32_t rgb) {
        std::vector<std::uint8_t> pixels;
        for (int i = 0; i < 16; ++i) {
            pixels.insert(pixels.end(), {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                                         static_cast<std::uint8_t>(rgb)});
        }
        const std::string path = (root / "textures" / name).string();
        const bool bmp = name.size() > 4 && name.substr(name.size() - 4) == ".bmp";
        ASSERT_TRUE(bmp ? stbi_write_bmp(path.c_str(), 4, 4, 3, pixels.data())
                        : stbi_write_png(path.c_str(), 4, 4, 3, pixels.data(), 12));
    }

    bool logHasPair(const std::string& message, const std::string& name) const {
        const auto& lines = engine->messageLog.lines();
        for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
            if (lines[i] == message && lines[i + 1] == name) return true;
        }
        return false;
    }

    static constexpr int kScreenSize = 64;
    gfx::Device* device = nullptr;
};
