// The service test panel (developer builds only): a log of what each call and answer reported
// over a scrolling column of buttons, one per operation of the service facade, the ad facade and
// the account service. Drawn with the engine's immediate-mode GUI, laid out again every pass.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Math.h"
#include "Engine/Object.h"
#include "Engine/UI/ImmediateGui.h"
#include "ParloomSDK/base/ParloomJson.h"
#include "ParloomSDK/bean/ServiceRecords.h"

namespace Parloom {

class ParloomSDKDemo : public Engine::Component {
public:
    std::vector<std::string> logs;
    int maxLogsCount = 30;
    int buttonWith = 300;
    int buttonHeight = 80;
    bool hasTestWeb = false;
    int screenWidth = 0;
    int screenHeight = 0;
    Engine::Vector2 btnScrollPosition;
    Engine::Vector2 logScrollPosition;
    int totalScrollHeight = 1000;
    std::optional<std::string> transferCode;

    // Settings of the panel (what it sends to the service in its test calls).
    std::string packageName = "dev.quillo.game";
    std::string testActivityClass = "com.parloom.sdk.TestActivity";
    std::string testWebAddress = "https://example.com/quillo-share-test";
    std::string testLogEventName = "quillo_test_event";

    // Writes s to the console log and to the panel. consoleText, when given, is what the console
    // gets instead (identifiers the panel may show stay off the log).
    void log(const std::string& s, const std::optional<std::string>& consoleText = std::nullopt);

    void AttationInfoCallback(const AttributionInfo& info);
    void InitCallback(const InitSuccessResult& result);
    void AppJumpCallback(const std::optional<AnyMap>& dataDict);

    // One row of the button column.
    struct Row {
        std::string label;
        std::function<void()> action;
    };
    std::vector<Row> Rows();
    // Where the column's rows go for a screen of width x height pixels.
    struct ColumnLayout {
        int buttonWidth, buttonHeight, firstTop, step;
    };
    static ColumnLayout LayoutFor(int width, int height);

    // One GUI pass: trims the log, draws the log and the buttons, runs a tapped button.
    void OnGUI(Engine::IRenderer* renderer, const Engine::GuiPointer& pointer);
    // The log text as the panel shows it: newest first, each line followed by a separator.
    std::string LogText() const;
    // Touch scrolling for a pointer moving by delta at height y above the bottom edge.
    void ScrollBy(Engine::Vector2 delta, float heightAboveBottom);

    // The built-in picture of the share test, as Base64 text.
    static const std::string& SharePictureBase64();
    static std::vector<uint8_t> DecodeBase64(const std::string& text);
    // "[n characters, ends XY]": a secret is never written whole.
    static std::string Masked(const std::string& secret);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Vector2 Scale() const;
    Engine::ImmediateGui gui_;
    std::shared_ptr<ParloomSDKDemo*> self_;
    Engine::Vector2 lastScrollPointer_;
    int renderHook_ = 0;
    int updateHook_ = 0;
};

// The panel's own scene: the service bridge and the panel, nothing of the game.
void BuildServicePanelScene();

}  // namespace Parloom
