#include "ParloomSDK/bridge/ParloomSDKUser.h"

#include "ParloomSDK/bridge/ParloomSDKBridgeFactory.h"

namespace Parloom {

ParloomSDKUser& ParloomSDKUser::instance() {
    static ParloomSDKUser user(&ParloomSDKBridgeFactory::instance());
    return user;
}

bool ParloomSDKUser::isLogin() { return bridge->isLogin(); }
int64_t ParloomSDKUser::getGameAccountId() { return bridge->getGameAccountId(); }
std::string ParloomSDKUser::getSessionToken() { return bridge->getSessionToken(); }
void ParloomSDKUser::Logout() { bridge->Logout(); }

void ParloomSDKUser::SignOut(Action<SignOutResult> success, Action<State> failed) {
    signOutSuccess = std::move(success);
    signOutFailed = std::move(failed);
    bridge->SignOut();
}
void ParloomSDKUser::autoLoginAsync(bool needGooglePlay, Action<AutoLoginResult> success, Action<State> fail) {
    autoLoginAsyncSuccess = std::move(success);
    autoLoginAsyncFail = std::move(fail);
    bridge->autoLoginAsync(needGooglePlay);
}
void ParloomSDKUser::checkLoginAsync(Action<CheckLoginResult> success, Action<State> fail) {
    checkLoginAsyncSuccess = std::move(success);
    checkLoginAsyncFail = std::move(fail);
    bridge->checkLoginAsync();
}
void ParloomSDKUser::loginWithTypeAsync(LOGIN_TYPE loginType, Action<LoginResult> success, Action<State> fail) {
    loginWithTypeAsyncSuccess = std::move(success);
    loginWithTypeAsyncFail = std::move(fail);
    bridge->loginWithTypeAsync(loginType);
}
void ParloomSDKUser::bindWithTypeAsync(LOGIN_TYPE loginType, Action<UserInfoResult> success, Action<State> fail) {
    bindWithTypeAsyncSuccess = std::move(success);
    bindWithTypeAsyncFail = std::move(fail);
    bridge->bindWithTypeAsync(loginType);
}
void ParloomSDKUser::unbindWithTypeAsync(LOGIN_TYPE loginType, Action<UserInfoResult> success, Action<State> fail) {
    unbindWithTypeAsyncSuccess = std::move(success);
    unbindWithTypeAsyncFail = std::move(fail);
    bridge->unbindWithTypeAsync(loginType);
}
void ParloomSDKUser::getUserInfoAsync(Action<UserInfoResult> success, Action<State> fail) {
    getUserInfoAsyncSuccess = std::move(success);
    getUserInfoAsyncFail = std::move(fail);
    bridge->getUserInfoAsync();
}
void ParloomSDKUser::GetBindTransferCode(Action<GetBindTransferCodeResult> success, Action<State> fail) {
    getBindTransferCodeSuccess = std::move(success);
    getBindTransferCodeFail = std::move(fail);
    bridge->getBindTransferCode();
}
void ParloomSDKUser::GenerateTransferCode(Action<GenerateTransferCodeResult> success, Action<State> fail) {
    generateTransferCodeSuccess = std::move(success);
    generateTransferCodeFail = std::move(fail);
    bridge->generateTransferCode();
}
void ParloomSDKUser::BindTransferCode(const std::string& transferCode, Action<BindTransferCodeResult> success,
                                      Action<State> fail) {
    bindTransferCodeSuccess = std::move(success);
    bindTransferCodeFail = std::move(fail);
    bridge->bindTransferCode(transferCode);
}
void ParloomSDKUser::BindTransferCodeAndReLogin(const std::string& transferCode, Action<LoginResult> success,
                                                Action<State> fail) {
    bindTransferCodeAndReLoginSuccess = std::move(success);
    bindTransferCodeAndReLoginFail = std::move(fail);
    bridge->bindTransferCodeAndReLogin(transferCode);
}

void ParloomSDKUser::ClearSlots() {
    ParloomSDKBridge* keep = bridge;
    *this = ParloomSDKUser(keep);
}

}  // namespace Parloom
