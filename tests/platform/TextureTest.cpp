// Pictures from files: checked when opened, decoded when first drawn, let go when idle, and drawn
// the same after being read again.
#include <filesystem>
#include <fstream>
#include <string>

#include "PlatformFixture.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/SpriteRenderer.h"
#include "support/TempFolder.h"

namespace {

class TextureTest : public PlatformTest {
  protected:
    void SetUp() override { Restart(200, 200); }

    // A 200 x 200 PNG: an orange square in the middle of black.
    std::string MakePng(const TempFolder& temp) {
        GameObject* cameraObject = GameObject::Create("Main Camera");
        cameraObject->tag = "MainCamera";
        auto* camera = cameraObject->AddComponent<Camera>();
        camera->orthographicSize = 1;
        camera->backgroundColor = Color::black();
        GameObject* square = GameObject::Create("Square");
        auto* r = square->AddComponent<SpriteRenderer>();
        r->sprite = Sprite::Shape(100, 100, 100);
        r->color = Color{1, 0.5f, 0};
        const std::string path = (temp / "picture.png").string();
        std::string error;
        EXPECT_TRUE(backend->SaveScreenshot(path, &error)) << error;
        GameObject::DestroyImmediate(square);
        return path;
    }
};

std::string Bytes(const std::string& path) {
    return ReadFile(path);
}

}  // namespace

TEST_F(TextureTest, DamagedOrCutFilesAreRefusedWhenOpened) {
    TempFolder temp;
    const std::string good = Bytes(MakePng(temp));
    ASSERT_GT(good.size(), 100u);
    std::string flipped = good;
    flipped[good.size() / 2] = static_cast<char>(flipped[good.size() / 2] ^ 0x40);
    const std::vector<std::pair<std::string, std::string>> cases = {
        {good.substr(0, good.size() - 20), "cut short"},
        {good.substr(0, 30), "cut short"},
        {flipped, "damaged"},
        {"not a picture at all", "cannot load picture"},
    };
    for (const auto& [bytes, why] : cases) {
        WriteFile(temp / "bad.png", bytes);
        std::string error;
        EXPECT_FALSE(Texture::LoadFile(temp / "bad.png", &error)) << why;
        EXPECT_NE(error.find(why), std::string::npos) << error;
        EXPECT_NE(error.find("bad.png"), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(Texture::LoadFile(temp / "missing.png", &error));
    EXPECT_NE(error.find("missing.png"), std::string::npos) << error;
}

TEST_F(TextureTest, PixelsAreReadOnlyWhenDrawnAndAgainAfterBeingLetGo) {
    TempFolder temp;
    const std::string path = MakePng(temp);
    std::string error;
    const auto texture = Texture::LoadFile(path, &error);
    ASSERT_TRUE(texture) << error;
    EXPECT_EQ(texture->width(), 200);
    EXPECT_EQ(texture->height(), 200);
    EXPECT_FALSE(texture->decoded()) << "nothing has drawn it yet";

    // Drawn at half size, beside nothing else.
    GameObject* shown = GameObject::Create("Shown");
    shown->transform().localScale = {0.5f, 0.5f, 1};
    auto* r = shown->AddComponent<SpriteRenderer>();
    r->sprite = Sprite::Create(texture, {0, 0, 200, 200});
    backend->RunFrame();
    ASSERT_TRUE(backend->Render());
    EXPECT_TRUE(texture->decoded());
    const Color middle = backend->ReadPixel(100, 100), corner = backend->ReadPixel(60, 60);
    EXPECT_TRUE(Near(middle, Color{1, 0.5f, 0})) << middle;
    EXPECT_TRUE(Near(corner, Color::black())) << corner;

    // Drawn on from copies at its size, the pixels themselves are let go after a few seconds...
    for (int i = 0; i < 400 && texture->decoded(); ++i) backend->Render();
    EXPECT_FALSE(texture->decoded());
    EXPECT_TRUE(Near(backend->ReadPixel(100, 100), middle));
    // ...and read again when a new renderer (the window made anew) draws it at a new size.
    backend->Resize(200, 200);
    shown->transform().localScale = {0.75f, 0.75f, 1};
    backend->RunFrame();
    ASSERT_TRUE(backend->Render());
    EXPECT_TRUE(texture->decoded());
    EXPECT_TRUE(Near(backend->ReadPixel(100, 100), middle));
    EXPECT_TRUE(Near(backend->ReadPixel(40, 40), Color::black()));
    EXPECT_TRUE(Near(backend->ReadPixel(65, 65), Color{1, 0.5f, 0}));
}
