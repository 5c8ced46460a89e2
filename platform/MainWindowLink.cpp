#include "platform/MainWindowLink.h"

#include <type_traits>

namespace {

// What the windows reach while no main window is registered.
class NoMainWindow final : public MainWindowLink {
public:
    void ShowFileProgress(int) override {}
    void StepFileProgress(int) override {}
    void HideFileProgress() override {}
    void RepaintStatusBar() override {}
    void SetMousePointer(PointerShape) override {}
    void HoldInputMenu(const void*) override {}
    void ReleaseInputMenu(const void*) override {}
    void CheckForEnablingMenu() override {}
    bool SchedulingStarted() const override { return false; }
    void ChooseSynopMap(MapArea) override {}
    void ChooseMetarMap(MapArea) override {}
};

// Nothing to destroy: windows released at exit may still reach it.
constinit NoMainWindow none;
static_assert(std::is_trivially_destructible_v<NoMainWindow>);
MainWindowLink* registered = nullptr;

}  // namespace

MainWindowLink& MainWindowLink::Get()
{
    return registered ? *registered : none;
}

void MainWindowLink::Register(MainWindowLink* link) { registered = link; }
