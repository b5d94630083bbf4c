// The account service: login state, account id and session token at once; every request stores
// its success and failure actions in its own pair of slots and makes one bridge call, and the
// answer arrives later through the callback receiver. Tokens and transfer codes are never logged.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "ParloomSDK/bean/ServiceRecords.h"
#include "ParloomSDK/bridge/ParloomSDKBridge.h"

namespace Parloom {

// The slots are public because the class has no method for handing over an answer; the code that
// delivers one reads the matching slot directly. Nothing here locks them, so requests and answers
// have to stay on one thread.
class ParloomSDKUser {
public:
    // An action may be empty, and calling an empty std::function throws, so test a slot before
    // invoking it.
    template <class R>
    using Action = std::function<void(const R&)>;

    static ParloomSDKUser& instance();
    // Public, so a separate service can be built over another bridge; instance() uses the
    // factory's.
    explicit ParloomSDKUser(ParloomSDKBridge* bridge_) : bridge(bridge_) {}

    bool isLogin();
    int64_t getGameAccountId();
    std::string getSessionToken();
    void Logout();

    void SignOut(Action<SignOutResult> success, Action<State> failed);
    void autoLoginAsync(bool needGooglePlay, Action<AutoLoginResult> success, Action<State> fail);
    void checkLoginAsync(Action<CheckLoginResult> success, Action<State> fail);
    void loginWithTypeAsync(LOGIN_TYPE loginType, Action<LoginResult> success, Action<State> fail);
    void bindWithTypeAsync(LOGIN_TYPE loginType, Action<UserInfoResult> success, Action<State> fail);
    void unbindWithTypeAsync(LOGIN_TYPE loginType, Action<UserInfoResult> success, Action<State> fail);
    void getUserInfoAsync(Action<UserInfoResult> success, Action<State> fail);
    void GetBindTransferCode(Action<GetBindTransferCodeResult> success, Action<State> fail);
    void GenerateTransferCode(Action<GenerateTransferCodeResult> success, Action<State> fail);
    void BindTransferCode(const std::string& transferCode, Action<BindTransferCodeResult> success, Action<State> fail);
    void BindTransferCodeAndReLogin(const std::string& transferCode, Action<LoginResult> success, Action<State> fail);

    // Not owned, and used without a null test by the queries and requests, so it must point to a
    // bridge that outlives this object.
    ParloomSDKBridge* bridge;
    // In each pair the success type depends on the request while the failure type is State.
    // Requests with the same result type still have separate slots: loginWithTypeAsync and
    // BindTransferCodeAndReLogin both yield a LoginResult and can be pending together without
    // replacing each other's callbacks.
    Action<SignOutResult> signOutSuccess;
    Action<State> signOutFailed;
    Action<AutoLoginResult> autoLoginAsyncSuccess;
    Action<State> autoLoginAsyncFail;
    Action<CheckLoginResult> checkLoginAsyncSuccess;
    Action<State> checkLoginAsyncFail;
    Action<LoginResult> loginWithTypeAsyncSuccess;
    Action<State> loginWithTypeAsyncFail;
    Action<UserInfoResult> bindWithTypeAsyncSuccess;
    Action<State> bindWithTypeAsyncFail;
    Action<UserInfoResult> unbindWithTypeAsyncSuccess;
    Action<State> unbindWithTypeAsyncFail;
    Action<UserInfoResult> getUserInfoAsyncSuccess;
    Action<State> getUserInfoAsyncFail;
    Action<GetBindTransferCodeResult> getBindTransferCodeSuccess;
    Action<State> getBindTransferCodeFail;
    Action<GenerateTransferCodeResult> generateTransferCodeSuccess;
    Action<State> generateTransferCodeFail;
    Action<BindTransferCodeResult> bindTransferCodeSuccess;
    Action<State> bindTransferCodeFail;
    Action<LoginResult> bindTransferCodeAndReLoginSuccess;
    Action<State> bindTransferCodeAndReLoginFail;

    // Empties every slot (tests).
    void ClearSlots();
};

}  // namespace Parloom
