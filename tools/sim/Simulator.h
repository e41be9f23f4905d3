#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "SimCommand.h"
#include "platform/io/Json.h"

class HeadlessBackend;

// The game scene run headless and driven one command line at a time; every command answers with
// one line: the state of the game, or {"error": "..."}.
class Simulator {
  public:
    struct Options {
        std::optional<std::filesystem::path> levels;
        std::optional<std::filesystem::path> data;
        int seed = 1;
        int width = 1080;
        int height = 1920;
        std::string start = "GameScene";
        // Pixels at the top that the screen reports a notch covers; none: the screen reports none,
        // as on a desktop (then a tall screen is taken to have a notch).
        std::optional<int> safeTop;
    };

    explicit Simulator(const Options& options);
    ~Simulator();

    // The answer to one command line; none for an empty line or a comment.
    std::optional<std::string> Run(const std::string& line);
    JsonValue State();

  private:
    std::string Error(const std::string& message) const;
    void Frames(int count);
    std::optional<std::string> Command(const SimCommand& command);
    std::optional<std::string> Advertise(const std::string& kind);

    std::unique_ptr<HeadlessBackend> _backend;
    std::vector<std::string> _events;
    std::vector<std::string> _links;
    // The answer of the last where command, for its state line only.
    std::optional<JsonValue> _where;
};

// Options from the command line, or the message for a wrong one.
struct SimulatorArguments {
    Simulator::Options options;
    std::string error;
    bool help = false;
};
SimulatorArguments ParseSimulatorArguments(const std::vector<std::string>& args);
