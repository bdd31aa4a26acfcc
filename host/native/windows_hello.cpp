#include "windows_hello.h"

#ifdef _WIN32

#include <asyncinfo.h>
#include <inspectable.h>
#include <roapi.h>
#include <winstring.h>

#include <thread>

namespace carvela::host {

namespace {

// The Windows Runtime interfaces used here, declared from their published
// definitions (the Windows SDK's userconsentverifierinterop.idl and
// windows.security.credentials.ui.idl): only the slots called, in vtable order.

// Windows.Security.Credentials.UI.UserConsentVerifierAvailability and
// UserConsentVerificationResult, both 32-bit enumerations.
enum Availability : INT32 { Available = 0 };
enum Result : INT32 {
    Verified = 0,
    DeviceNotPresent = 1,
    NotConfiguredForUser = 2,
    DisabledByPolicy = 3,
    DeviceBusy = 4,
    RetriesExhausted = 5,
    Canceled = 6
};

// IAsyncOperation<T> for a 32-bit enumeration T: the completion handler's
// slots, then GetResults.
struct IAsyncOperationInt32 : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE put_Completed(IUnknown* handler) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Completed(IUnknown** handler) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetResults(INT32* results) = 0;
};

struct IUserConsentVerifierStatics : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE CheckAvailabilityAsync(IAsyncOperationInt32** operation) = 0;
    virtual HRESULT STDMETHODCALLTYPE
    RequestVerificationAsync(HSTRING message, IAsyncOperationInt32** operation) = 0;
};

struct IUserConsentVerifierInterop : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE RequestVerificationForWindowAsync(HWND window,
                                                                        HSTRING message,
                                                                        REFIID riid,
                                                                        void** operation) = 0;
};

constexpr IID kStatics = {
    0xaf4f3f91, 0x564c, 0x4ddc, {0xb8, 0xb5, 0x97, 0x34, 0x47, 0x62, 0x7c, 0x65}};
constexpr IID kInterop = {
    0x39e050c3, 0x4e74, 0x441a, {0x8d, 0xc0, 0xb8, 0x11, 0x04, 0xdf, 0x94, 0x9c}};
// IAsyncOperation<UserConsentVerificationResult>, the parameterised interface's
// id derived from its signature.
constexpr IID kOperationOfResult = {
    0xfd596ffd, 0x2318, 0x558f, {0x9d, 0xbe, 0xd2, 0x1d, 0xf4, 0x37, 0x64, 0xa5}};
constexpr IID kAsyncInfo = {
    0x00000036, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

constexpr wchar_t kClassName[] = L"Windows.Security.Credentials.UI.UserConsentVerifier";

// Releases a COM pointer when it goes.
template <typename T>
class Held {
public:
    Held() = default;
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    ~Held() {
        if (m_pointer) {
            m_pointer->Release();
        }
    }
    T** out() { return &m_pointer; }
    void** outVoid() { return reinterpret_cast<void**>(&m_pointer); }
    T* operator->() const { return m_pointer; }
    T* get() const { return m_pointer; }

private:
    T* m_pointer = nullptr;
};

// An HSTRING that lives as long as this object.
class RuntimeString {
public:
    explicit RuntimeString(const std::wstring& text) {
        if (FAILED(
                ::WindowsCreateString(text.c_str(), static_cast<UINT32>(text.size()), &m_string))) {
            m_string = nullptr;
        }
    }
    RuntimeString(const RuntimeString&) = delete;
    RuntimeString& operator=(const RuntimeString&) = delete;
    ~RuntimeString() {
        if (m_string) {
            ::WindowsDeleteString(m_string);
        }
    }
    HSTRING get() const { return m_string; }

private:
    HSTRING m_string = nullptr;
};

// The Windows Runtime on this thread, for as long as the call runs. A thread
// that already has another apartment is used as it is.
class Apartment {
public:
    Apartment() : m_initialised(SUCCEEDED(::RoInitialize(RO_INIT_MULTITHREADED))) {}
    Apartment(const Apartment&) = delete;
    Apartment& operator=(const Apartment&) = delete;
    ~Apartment() {
        if (m_initialised) {
            ::RoUninitialize();
        }
    }

private:
    bool m_initialised;
};

template <typename Factory>
bool activationFactory(const IID& iid, Held<Factory>& factory) {
    const RuntimeString name(kClassName);
    return name.get() && SUCCEEDED(::RoGetActivationFactory(name.get(), iid, factory.outVoid()));
}

// Waits for the operation to finish, polling its status; past the limit it is
// cancelled. Returns the result, or nothing when it failed or was cancelled.
bool awaitResult(IAsyncOperationInt32* operation, std::chrono::milliseconds limit, INT32* result) {
    Held<IAsyncInfo> info;
    if (FAILED(operation->QueryInterface(kAsyncInfo, info.outVoid()))) {
        return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + limit;
    AsyncStatus status = Started;
    while (SUCCEEDED(info->get_Status(&status)) && status == Started) {
        if (std::chrono::steady_clock::now() >= deadline) {
            info->Cancel();
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return status == Completed && SUCCEEDED(operation->GetResults(result));
}

}  // namespace

bool helloAvailable(std::chrono::milliseconds limit) {
    const Apartment apartment;
    Held<IUserConsentVerifierStatics> statics;
    Held<IAsyncOperationInt32> operation;
    INT32 availability = -1;
    return activationFactory(kStatics, statics) &&
           SUCCEEDED(statics->CheckAvailabilityAsync(operation.out())) &&
           awaitResult(operation.get(), limit, &availability) && availability == Available;
}

Verdict helloVerify(HWND window, const std::wstring& message, std::chrono::milliseconds limit) {
    const Apartment apartment;
    Held<IUserConsentVerifierInterop> interop;
    if (!activationFactory(kInterop, interop)) {
        return Verdict::Unavailable;
    }
    const RuntimeString text(message);
    Held<IAsyncOperationInt32> operation;
    if (!text.get() || FAILED(interop->RequestVerificationForWindowAsync(
                           window, text.get(), kOperationOfResult, operation.outVoid()))) {
        return Verdict::Unavailable;
    }
    INT32 result = -1;
    if (!awaitResult(operation.get(), limit, &result)) {
        return Verdict::Declined;  // cancelled at the limit, or closed with the window
    }
    switch (result) {
        case Verified:
            return Verdict::Verified;
        case Canceled:
        case RetriesExhausted:
            return Verdict::Declined;
        default:  // no device, not set up, turned off by policy, busy
            return Verdict::Unavailable;
    }
}

}  // namespace carvela::host

#endif
