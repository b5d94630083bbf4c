// The web-request module: requests run one after another on a worker thread; their results
// are fired as success and failure events from the main thread's update, with the request's
// user data.
#pragma once
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Framework/GameFrameworkModule.h"
#include "Framework/Http/HttpClient.h"

namespace GameFramework {

class WebRequestManager final : public GameFrameworkModule {
public:
    ~WebRequestManager() override;
    int Priority() const override { return ModulePriority::WebRequest; }
    void Update(float elapseSeconds, float realElapseSeconds) override;
    void Shutdown() override;

    float Timeout() const { return m_Timeout; }
    void SetTimeout(float seconds) { m_Timeout = seconds; }
    int TotalAgentCount() const { return 1; }
    int WaitingTaskCount() const;

    // Returns the request's serial id.
    int AddWebRequest(const std::string& uri, std::optional<std::string> postData, void* userData);
    bool RemoveWebRequest(int serialId);

private:
    struct Task {
        int serialId;
        std::string uri;
        std::optional<std::string> postData;
        void* userData;
        float timeout;
    };
    struct Done {
        Task task;
        HttpResponse response;
    };
    void Run();

    float m_Timeout = 30;
    int m_NextSerial = 1;
    mutable std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::deque<Task> m_Waiting;
    std::vector<Done> m_Done;
    std::thread m_Worker;
    std::atomic<bool> m_Stop{false};
};

}  // namespace GameFramework
