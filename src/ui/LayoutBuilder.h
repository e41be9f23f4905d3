#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/TypeName.h"
#include "platform/ui/LayoutData.h"

class LayoutBuilder;
// The operations a build binds by name.
struct LayoutContext;

// What a component of a layout gets to find its parts: children by name below its own object
// (a missing or mistyped one is a layout error naming the file and the object), and its settings.
class LayoutRefs {
  public:
    LayoutRefs(LayoutBuilder& builder, GameObject& self, const LayoutNode& node,
               std::shared_ptr<const LayoutFile> file, std::shared_ptr<LayoutContext> context);

    // The object at this path below the component's object ("Stars/Label"); "" is the object itself.
    GameObject* Object(const std::string& path);
    template <class T>
    T* Get(const std::string& path) {
        GameObject* o = Object(path);
        if (!o) return nullptr;
        if (T* t = o->GetComponent<T>()) return t;
        Fail(path, "has no " + TypeName<T>());
        return nullptr;
    }
    // Children of the object at path, in order (empty with an error when it is missing).
    std::vector<GameObject*> Children(const std::string& path);
    // A template of the layout file, as something Instantiate can copy.
    Prefab Template(const std::string& name);

    const JsonValue* Setting(std::string_view key) const { return _node.Setting(key); }
    float Number(std::string_view key, float fallback);
    int Int(std::string_view key, int fallback);
    Color ColorOf(std::string_view key, Color fallback);
    void Fail(const std::string& path, const std::string& message);

  private:
    LayoutBuilder& _builder;
    GameObject& _self;
    const LayoutNode& _node;
    std::shared_ptr<const LayoutFile> _file;
    std::shared_ptr<LayoutContext> _context;
};

// A component that finds its parts in the layout that made it. Wire runs once its object and every
// object below it are built, before its creation step.
class ILayoutWired {
  public:
    virtual ~ILayoutWired() = default;
    virtual void Wire(LayoutRefs& refs) = 0;
};

// Builds objects from layout files (assets/layouts/NAME.json) and binds the names in them: button
// actions to the operations given with Bind, components to the types registered by name. Every
// problem (a file that is missing or wrong, an unknown operation or component, a part a component
// needs and cannot find) is collected with the file and the object it concerns; a picture that
// cannot be read shows as a tinted rectangle and is logged once, so art can come later.
class LayoutBuilder {
  public:
    using ComponentFactory = std::function<Component*(GameObject&)>;
    // Names the layouts may use in "component"; the game registers its own at start.
    static void RegisterComponent(const std::string& name, ComponentFactory factory);
    static bool HasComponent(const std::string& name);

    void Bind(const std::string& name, std::function<void()> action);
    void Bind(const std::string& name, std::function<void(int)> action);

    // Builds every object of the file under parent (at the top of the scene without one), with the
    // components' creation steps held back until all is wired. The objects made, or none on a file
    // that cannot be read.
    std::vector<GameObject*> Build(const std::string& file, GameObject* parent = nullptr);
    // The first object built with this path ("Canvas/TopBar/Gold"), or none (an error).
    GameObject* Find(const std::string& path);
    template <class T>
    T* Get(const std::string& path) {
        GameObject* o = Find(path);
        if (!o) return nullptr;
        if (T* t = o->GetComponent<T>()) return t;
        AddError(_lastFile + ": object \"" + path + "\" has no " + TypeName<T>());
        return nullptr;
    }

    bool ok() const { return _errors.empty(); }
    const std::vector<std::string>& errors() const { return _errors; }
    void AddError(std::string message);

    // The parsed file, read once per run; an error message instead when it cannot be read.
    static Expected<std::shared_ptr<const LayoutFile>> Load(const std::string& file);
    // Forgets the files read (tests that change them).
    static void ClearCache();

    // A full-screen message for a screen that could not be built: the game shows it instead of
    // crashing, and writes it to the log.
    static void ShowError(const std::string& message);
    // The same for pictures, sounds or fonts that could not be used (already in the log); a tap
    // closes it and the game goes on.
    static void ShowFileProblems(const std::vector<std::string>& problems);

  private:
    static void ShowMessage(const std::string& name, const std::string& message, bool tapCloses);
    friend class LayoutRefs;
    std::shared_ptr<LayoutContext> _context;
    std::map<std::string, GameObject*> _built;
    std::vector<std::string> _errors;
    std::string _lastFile;
    const std::shared_ptr<LayoutContext>& context();
};
