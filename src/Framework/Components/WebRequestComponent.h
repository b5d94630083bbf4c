// Front of the web-request module. Results come as WebRequestSuccessEventArgs and
// WebRequestFailureEventArgs through the event component, carrying the request's user data.
#pragma once
#include <optional>
#include <string>

#include "Framework/Components/GameFrameworkComponent.h"
#include "Framework/WebRequest/WebRequestManager.h"

namespace GameFramework {

class WebRequestComponent : public GameFrameworkComponent {
public:
    float Timeout() const { return Manager()->Timeout(); }
    void SetTimeout(float seconds) { Manager()->SetTimeout(seconds); }
    int WaitingTaskCount() const { return Manager()->WaitingTaskCount(); }
    int AddWebRequest(const std::string& uri, void* userData = nullptr) {
        return Manager()->AddWebRequest(uri, std::nullopt, userData);
    }
    int AddWebRequest(const std::string& uri, const std::string& postData, void* userData = nullptr) {
        return Manager()->AddWebRequest(uri, postData, userData);
    }
    bool RemoveWebRequest(int serialId) { return Manager()->RemoveWebRequest(serialId); }
    static WebRequestManager* Manager() { return GameFrameworkEntry::GetModule<WebRequestManager>(); }
};

}  // namespace GameFramework
