// The ancestor walk of the secure-input probe over scripted UI Automation objects.
#include "engine/windows/SecureInputDetector.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/windows/UiAutomationClient.h"
#include "engine/windows/Win32.h"

namespace varlune {
namespace {

// Reference counting shared by the fakes; nothing is deleted through Release, so the test can
// check that every reference taken was given back.
template <typename Interface>
class Counted : public Interface {
  public:
    // Always fails and sets the out pointer to null, so the detector cannot reach any other
    // interface on the fakes and has to work through the methods they implement.
    HRESULT STDMETHODCALLTYPE QueryInterface(const IID&, void** out) override {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // AddRef and Release only move the counter; Release never deletes, so fakes held in a vector
    // or on the stack stay valid, and a count back at 1 shows that every AddRef was matched by a
    // Release.
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
    ULONG STDMETHODCALLTYPE Release() override { return --refs; }
    // Starts at 1 for the reference the test itself holds; each case expects exactly 1 again once
    // the walk is done.
    ULONG refs = 1;
};

// One link of a scripted parent chain: only the native window handle and the password flag answer,
// and every other call returns E_NOTIMPL.
class FakeElement final : public Counted<uia::IUIAutomationElement> {
  public:
    // The handle get_CurrentNativeWindowHandle reports; it stays null on every element that the
    // case does not mark.
    HWND native = nullptr;
    // The next element up, null on the root; this pointer is not counted, and only
    // GetParentElement adds a reference when it hands the parent out.
    FakeElement* parent = nullptr;

    // Hands back the stored handle without an AddRef, since a window handle is not a COM object.
    HRESULT STDMETHODCALLTYPE get_CurrentNativeWindowHandle(void** window) override {
        *window = native;
        return S_OK;
    }
    // Always answers not a password, so only the window handle can decide these cases.
    HRESULT STDMETHODCALLTYPE get_CurrentIsPassword(BOOL* value) override {
        *value = FALSE;
        return S_OK;
    }
    // From here to the end of the class, each member returns E_NOTIMPL.
    HRESULT STDMETHODCALLTYPE SetFocus() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetRuntimeId(void**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE FindFirst(int, void*, void**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE FindAll(int, void*, void**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE FindFirstBuildCache(int, void*, void*, void**) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE FindAllBuildCache(int, void*, void*, void**) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE BuildUpdatedCache(void*, void**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetCurrentPropertyValue(int, void*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetCurrentPropertyValueEx(int, BOOL, void*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetCachedPropertyValue(int, void*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetCachedPropertyValueEx(int, BOOL, void*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetCurrentPatternAs(int, const IID&, void**) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetCachedPatternAs(int, const IID&, void**) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetCurrentPattern(int, IUnknown**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetCachedPattern(int, IUnknown**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetCachedParent(uia::IUIAutomationElement**) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetCachedChildren(void**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_CurrentProcessId(int*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_CurrentControlType(int*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_CurrentLocalizedControlType(BSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_CurrentName(BSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_CurrentAcceleratorKey(BSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_CurrentAccessKey(BSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_CurrentHasKeyboardFocus(BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_CurrentIsKeyboardFocusable(BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_CurrentIsEnabled(BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_CurrentAutomationId(BSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_CurrentClassName(BSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_CurrentHelpText(BSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_CurrentCulture(int*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_CurrentIsControlElement(BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_CurrentIsContentElement(BOOL*) override { return E_NOTIMPL; }
};

// Answers parent queries from the FakeElement chain; the element passed in is assumed to be a
// FakeElement.
class FakeWalker final : public Counted<uia::IUIAutomationTreeWalker> {
  public:
    // When set, every parent query fails with E_FAIL before any chain link is read.
    bool fail = false;
    // The out parameter is cleared first, so a failure or the root leaves null behind; on success
    // the parent gets one AddRef that the caller must give back, and reaching the root returns
    // S_OK with null.
    HRESULT STDMETHODCALLTYPE GetParentElement(uia::IUIAutomationElement* element,
                                               uia::IUIAutomationElement** parent) override {
        *parent = nullptr;
        if (fail) {
            return E_FAIL;
        }
        // static_cast with no type check: only FakeElement instances may be passed in.
        FakeElement* up = static_cast<FakeElement*>(element)->parent;
        if (up != nullptr) {
            up->AddRef();
            *parent = up;
        }
        return S_OK;
    }
};

// The automation object the detector gets its walker from; only get_RawViewWalker is implemented.
class FakeAutomation final : public Counted<uia::IUIAutomation> {
  public:
    // Held by value, so its reference count can be checked after each case.
    FakeWalker walker;
    // When set, get_RawViewWalker fails, so no walk can start.
    bool noWalker = false;

    // On success it AddRefs the embedded walker for the caller; the test later expects walker.refs
    // back at 1, which means the detector released it.
    HRESULT STDMETHODCALLTYPE get_RawViewWalker(uia::IUIAutomationTreeWalker** out) override {
        *out = nullptr;
        if (noWalker) {
            return E_FAIL;
        }
        walker.AddRef();
        *out = &walker;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE CompareElements(uia::IUIAutomationElement*,
                                              uia::IUIAutomationElement*, BOOL*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE CompareRuntimeIds(void*, void*, BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetRootElement(uia::IUIAutomationElement**) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE ElementFromHandle(void*, uia::IUIAutomationElement**) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE ElementFromPoint(POINT, uia::IUIAutomationElement**) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetFocusedElement(uia::IUIAutomationElement**) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetRootElementBuildCache(void*,
                                                       uia::IUIAutomationElement**) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE ElementFromHandleBuildCache(void*, void*,
                                                          uia::IUIAutomationElement**) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE ElementFromPointBuildCache(POINT, void*,
                                                         uia::IUIAutomationElement**) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetFocusedElementBuildCache(void*,
                                                          uia::IUIAutomationElement**) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE CreateTreeWalker(void*, uia::IUIAutomationTreeWalker**) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE get_ControlViewWalker(uia::IUIAutomationTreeWalker**) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE get_ContentViewWalker(uia::IUIAutomationTreeWalker**) override {
        return E_NOTIMPL;
    }
};

constexpr WindowHandle kWindow = 0x4242;

TEST(SecureInputDetectorTest, ElementBelongsToTheWindowWithinSixtyFourLevels) {
    struct Case {
        const char* name;
        int chainLength;  // elements from the focused one up to the root
        int windowAt;  // index of the element whose native window is the one asked about; -1 none
        // The handle passed to IsElementInWindow; it can differ from the marked one, as in the
        // window-0 case.
        WindowHandle asked;
        bool walkerFails;
        bool noWalker;
        bool expected;
    };
    // Trace of the limit: in a chain of 80, index 63 is the 64th element counting the focused one,
    // and it matches; index 64 is never reached, so the answer is false. In the window-0 case the
    // unmarked elements report a null handle, so the expected false shows that handle 0 is refused
    // outright rather than matched.
    const std::vector<Case> cases = {
        {"the focused element itself", 5, 0, kWindow, false, false, true},
        {"a parent three levels up", 5, 3, kWindow, false, false, true},
        {"the 64th element checked", 80, 63, kWindow, false, false, true},
        {"the 65th element is too far", 80, 64, kWindow, false, false, false},
        {"the root reached without it", 5, -1, kWindow, false, false, false},
        {"window 0 never matches", 5, 0, 0, false, false, false},
        {"parent query fails", 5, 3, kWindow, true, false, false},
        {"no raw-view walker", 5, 0, kWindow, false, true, false},
    };
    for (const Case& c : cases) {
        std::vector<FakeElement> chain(c.chainLength);
        // Links each element to the next one; the last element keeps a null parent and acts as the
        // root.
        for (int i = 0; i + 1 < c.chainLength; ++i) {
            chain[i].parent = &chain[i + 1];
        }
        // A windowAt of -1 leaves every element unmarked, so no handle on the chain can match.
        if (c.windowAt >= 0) {
            chain[c.windowAt].native = reinterpret_cast<HWND>(kWindow);
        }
        // A fresh automation object for each case, so walker counts from one case do not carry
        // into the next.
        FakeAutomation automation;
        automation.walker.fail = c.walkerFails;
        automation.noWalker = c.noWalker;

        // The focused element is passed without a reference taken for it, so its count must also
        // be unchanged at the end.
        EXPECT_EQ(SecureInputDetector::IsElementInWindow(automation, chain[0], c.asked), c.expected)
            << c.name;
        // Every reference taken during the walk was given back.
        EXPECT_EQ(automation.walker.refs, 1u) << c.name;
        // Every link must end at 1: each parent that GetParentElement handed out, including those
        // on a failed or abandoned walk, was released.
        for (const FakeElement& element : chain) {
            EXPECT_EQ(element.refs, 1u) << c.name;
        }
    }
}

}  // namespace
}  // namespace varlune
