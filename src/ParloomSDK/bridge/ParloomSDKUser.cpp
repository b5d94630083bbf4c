/*
 * Turns account requests into bridge calls after parking their callbacks in member slots. The
 * state queries and Logout pass straight through to the bridge, while the other requests go
 * through Keep and then make their one bridge call. No slot is invoked here; whoever delivers the
 * answer reads it from the shared instance. There is one pair for each kind of request, so
 * repeating a request before its answer arrives replaces the earlier callbacks.
 */
#include "ParloomSDK/bridge/ParloomSDKUser.h"

#include "ParloomSDK/bridge/ParloomSDKBridgeFactory.h"

namespace Parloom {

namespace {

// Keeps the callbacks that the bridge's answer to the request about to go out is handed to.
template <class R>
void Keep(ParloomSDKUser::Action<R>& successSlot, ParloomSDKUser::Action<State>& failSlot,
          ParloomSDKUser::Action<R> success, ParloomSDKUser::Action<State> fail) {
    // Both slots are overwritten even when the new actions are empty, so a new success action is
    // not left paired with an old failure action. Callers run this before the bridge call, because
    // an answer given during that call would otherwise meet the previous callbacks.
    successSlot = std::move(success);
    failSlot = std::move(fail);
}

}  // namespace

// Built on the first call, which is also when the factory is asked for its bridge; the pointer
// then stays the same for the run.
ParloomSDKUser& ParloomSDKUser::instance() {
    static ParloomSDKUser user(&ParloomSDKBridgeFactory::instance());
    return user;
}

bool ParloomSDKUser::isLogin() {
    return bridge->isLogin();
}
int64_t ParloomSDKUser::getGameAccountId() {
    return bridge->getGameAccountId();
}
std::string ParloomSDKUser::getSessionToken() {
    return bridge->getSessionToken();
}
void ParloomSDKUser::Logout() {
    bridge->Logout();
}

// Unlike Logout, which takes no callbacks, this request reports its outcome through a pair of
// slots.
void ParloomSDKUser::SignOut(Action<SignOutResult> success, Action<State> failed) {
    Keep(signOutSuccess, signOutFailed, std::move(success), std::move(failed));
    bridge->SignOut();
}
void ParloomSDKUser::autoLoginAsync(bool needGooglePlay, Action<AutoLoginResult> success, Action<State> fail) {
    Keep(autoLoginAsyncSuccess, autoLoginAsyncFail, std::move(success), std::move(fail));
    bridge->autoLoginAsync(needGooglePlay);
}
void ParloomSDKUser::checkLoginAsync(Action<CheckLoginResult> success, Action<State> fail) {
    Keep(checkLoginAsyncSuccess, checkLoginAsyncFail, std::move(success), std::move(fail));
    bridge->checkLoginAsync();
}
void ParloomSDKUser::loginWithTypeAsync(LOGIN_TYPE loginType, Action<LoginResult> success, Action<State> fail) {
    Keep(loginWithTypeAsyncSuccess, loginWithTypeAsyncFail, std::move(success), std::move(fail));
    bridge->loginWithTypeAsync(loginType);
}
void ParloomSDKUser::bindWithTypeAsync(LOGIN_TYPE loginType, Action<UserInfoResult> success, Action<State> fail) {
    Keep(bindWithTypeAsyncSuccess, bindWithTypeAsyncFail, std::move(success), std::move(fail));
    bridge->bindWithTypeAsync(loginType);
}
void ParloomSDKUser::unbindWithTypeAsync(LOGIN_TYPE loginType, Action<UserInfoResult> success, Action<State> fail) {
    Keep(unbindWithTypeAsyncSuccess, unbindWithTypeAsyncFail, std::move(success), std::move(fail));
    bridge->unbindWithTypeAsync(loginType);
}
void ParloomSDKUser::getUserInfoAsync(Action<UserInfoResult> success, Action<State> fail) {
    Keep(getUserInfoAsyncSuccess, getUserInfoAsyncFail, std::move(success), std::move(fail));
    bridge->getUserInfoAsync();
}
void ParloomSDKUser::GetBindTransferCode(Action<GetBindTransferCodeResult> success, Action<State> fail) {
    Keep(getBindTransferCodeSuccess, getBindTransferCodeFail, std::move(success), std::move(fail));
    bridge->getBindTransferCode();
}
void ParloomSDKUser::GenerateTransferCode(Action<GenerateTransferCodeResult> success, Action<State> fail) {
    Keep(generateTransferCodeSuccess, generateTransferCodeFail, std::move(success), std::move(fail));
    bridge->generateTransferCode();
}
void ParloomSDKUser::BindTransferCode(const std::string& transferCode, Action<BindTransferCodeResult> success,
                                      Action<State> fail) {
    Keep(bindTransferCodeSuccess, bindTransferCodeFail, std::move(success), std::move(fail));
    bridge->bindTransferCode(transferCode);
}
// Success delivers a LoginResult rather than a BindTransferCodeResult, because this request ends
// in a new login.
void ParloomSDKUser::BindTransferCodeAndReLogin(const std::string& transferCode, Action<LoginResult> success,
                                                Action<State> fail) {
    Keep(bindTransferCodeAndReLoginSuccess, bindTransferCodeAndReLoginFail, std::move(success), std::move(fail));
    bridge->bindTransferCodeAndReLogin(transferCode);
}

// Assigning a newly built object resets the slots in one step, so a slot added to the class later
// is covered without a change here. The bridge pointer is carried over, and requests work as
// before.
void ParloomSDKUser::ClearSlots() {
    ParloomSDKBridge* keep = bridge;
    *this = ParloomSDKUser(keep);
}

}  // namespace Parloom
