/*
 * Queues web requests from callers and sends them one at a time on a worker thread, which is
 * started by the first request. A task moves from the waiting queue to the worker and then, with
 * its response, to the done list, which Update empties into events. One mutex guards both
 * containers, and the stop flag ends the worker's wait and serves as the cancel flag of the
 * running request. Shutdown stops and joins the thread; a later request can start a new one.
 */
#include "Framework/WebRequest/WebRequestManager.h"

#include "Framework/Event/EventManager.h"
#include "Framework/WebRequest/WebRequestEventArgs.h"

namespace GameFramework {

WebRequestManager::~WebRequestManager() {
    Shutdown();
}

int WebRequestManager::AddWebRequest(const std::string& uri, std::optional<std::string> postData, void* userData) {
    if (uri.empty()) throw GameFrameworkException("Web request uri is invalid.");
    std::lock_guard l(m_Mutex);
    int id = m_NextSerial++;
    // The timeout is copied into the task, so a later SetTimeout leaves queued requests alone: one
    // queued at 30 seconds keeps 30.
    m_Waiting.push_back(Task{id, uri, std::move(postData), userData, m_Timeout});
    // Not joinable means no worker yet, or one already joined by Shutdown; the stop flag must be
    // lowered first, or the new thread would return at once.
    if (!m_Worker.joinable()) {
        m_Stop = false;
        m_Worker = std::thread([this] { Run(); });
    }
    m_Wake.notify_one();
    return id;
}

// Reaches only requests still waiting. Once the worker has taken a task this returns false, and
// its event can still arrive.
bool WebRequestManager::RemoveWebRequest(int serialId) {
    std::lock_guard l(m_Mutex);
    for (auto it = m_Waiting.begin(); it != m_Waiting.end(); ++it)
        if (it->serialId == serialId) {
            m_Waiting.erase(it);
            return true;
        }
    return false;
}

int WebRequestManager::WaitingTaskCount() const {
    std::lock_guard l(m_Mutex);
    return static_cast<int>(m_Waiting.size());
}

void WebRequestManager::Run() {
    for (;;) {
        Task task;
        {
            std::unique_lock l(m_Mutex);
            // The predicate covers spurious wake-ups and work queued before the wait began. Stop
            // is tested first, so shutdown wins over waiting tasks.
            m_Wake.wait(l, [this] { return m_Stop || !m_Waiting.empty(); });
            if (m_Stop) return;
            task = std::move(m_Waiting.front());
            m_Waiting.pop_front();
        }
        HttpRequest request;
        request.uri = task.uri;
        request.postData = task.postData;
        request.timeoutSeconds = task.timeout;
        request.cancel = &m_Stop;
        // Sent with the mutex released, so callers can add, remove and count while the transfer
        // runs.
        HttpResponse response = HttpSend(request);
        std::lock_guard l(m_Mutex);
        // A response that comes back after shutdown began is dropped, keeping the cleared done
        // list empty.
        if (m_Stop) return;
        m_Done.push_back(Done{std::move(task), std::move(response)});
    }
}

void WebRequestManager::Update(float, float) {
    std::vector<Done> done;
    {
        std::lock_guard l(m_Mutex);
        // Taking the whole list under the lock and firing after it is released lets a handler call
        // AddWebRequest, which locks the same non-recursive mutex.
        done.swap(m_Done);
    }
    if (done.empty()) return;
    EventManager* events = GameFrameworkEntry::GetModule<EventManager>();
    for (auto& d : done) {
        if (d.response.ok)
            events->Fire(this,
                         WebRequestSuccessEventArgs::Create(d.task.serialId, d.task.uri, std::move(d.response.body),
                                                            std::move(d.response.headers), d.task.userData));
        else
            events->Fire(this, WebRequestFailureEventArgs::Create(d.task.serialId, d.task.uri, d.response.errorMessage,
                                                                  d.task.userData));
    }
}

void WebRequestManager::Shutdown() {
    {
        std::lock_guard l(m_Mutex);
        // Set under the mutex so that the worker cannot miss it between testing its predicate and
        // going to sleep.
        m_Stop = true;
        m_Waiting.clear();
        m_Done.clear();
    }
    m_Wake.notify_all();
    // Joined outside the lock, because the worker needs the mutex to leave its loop. The
    // destructor's repeat call finds nothing joinable and skips this.
    if (m_Worker.joinable()) m_Worker.join();
}

}  // namespace GameFramework
