// Events of the resource update, delivered on the main thread through the event component.
#pragma once
#include <string>

#include "Framework/Event/EventIds.h"
#include "Framework/Event/GameEventArgs.h"

namespace GameFramework {

class ResourceUpdateStartEventArgs final : public GameEventArgs {
public:
    static constexpr int EventId = EventIds::ResourceUpdateStart;
    int Id() const override { return EventId; }
    static ResourceUpdateStartEventArgs* Create(std::string name, std::string downloadPath, std::string downloadUri,
                                                int currentLength, int zipLength, int retryCount) {
        auto* e = ReferencePool::Acquire<ResourceUpdateStartEventArgs>();
        e->m_Name = std::move(name);
        e->m_DownloadPath = std::move(downloadPath);
        e->m_DownloadUri = std::move(downloadUri);
        e->m_CurrentLength = currentLength;
        e->m_ZipLength = zipLength;
        e->m_RetryCount = retryCount;
        return e;
    }
    const std::string& Name() const { return m_Name; }
    const std::string& DownloadPath() const { return m_DownloadPath; }
    const std::string& DownloadUri() const { return m_DownloadUri; }
    int CurrentLength() const { return m_CurrentLength; }
    int ZipLength() const { return m_ZipLength; }
    int RetryCount() const { return m_RetryCount; }
    void Clear() override { *this = ResourceUpdateStartEventArgs(); }

private:
    std::string m_Name, m_DownloadPath, m_DownloadUri;
    int m_CurrentLength = 0, m_ZipLength = 0, m_RetryCount = 0;
};

class ResourceUpdateChangedEventArgs final : public GameEventArgs {
public:
    static constexpr int EventId = EventIds::ResourceUpdateChanged;
    int Id() const override { return EventId; }
    static ResourceUpdateChangedEventArgs* Create(std::string name, std::string downloadPath, std::string downloadUri,
                                                  int currentLength, int zipLength) {
        auto* e = ReferencePool::Acquire<ResourceUpdateChangedEventArgs>();
        e->m_Name = std::move(name);
        e->m_DownloadPath = std::move(downloadPath);
        e->m_DownloadUri = std::move(downloadUri);
        e->m_CurrentLength = currentLength;
        e->m_ZipLength = zipLength;
        return e;
    }
    const std::string& Name() const { return m_Name; }
    const std::string& DownloadPath() const { return m_DownloadPath; }
    const std::string& DownloadUri() const { return m_DownloadUri; }
    int CurrentLength() const { return m_CurrentLength; }
    int ZipLength() const { return m_ZipLength; }
    void Clear() override { *this = ResourceUpdateChangedEventArgs(); }

private:
    std::string m_Name, m_DownloadPath, m_DownloadUri;
    int m_CurrentLength = 0, m_ZipLength = 0;
};

class ResourceUpdateSuccessEventArgs final : public GameEventArgs {
public:
    static constexpr int EventId = EventIds::ResourceUpdateSuccess;
    int Id() const override { return EventId; }
    static ResourceUpdateSuccessEventArgs* Create(std::string name, std::string downloadPath, std::string downloadUri,
                                                  int length, int zipLength) {
        auto* e = ReferencePool::Acquire<ResourceUpdateSuccessEventArgs>();
        e->m_Name = std::move(name);
        e->m_DownloadPath = std::move(downloadPath);
        e->m_DownloadUri = std::move(downloadUri);
        e->m_Length = length;
        e->m_ZipLength = zipLength;
        return e;
    }
    const std::string& Name() const { return m_Name; }
    const std::string& DownloadPath() const { return m_DownloadPath; }
    const std::string& DownloadUri() const { return m_DownloadUri; }
    int Length() const { return m_Length; }
    int ZipLength() const { return m_ZipLength; }
    void Clear() override { *this = ResourceUpdateSuccessEventArgs(); }

private:
    std::string m_Name, m_DownloadPath, m_DownloadUri;
    int m_Length = 0, m_ZipLength = 0;
};

class ResourceUpdateFailureEventArgs final : public GameEventArgs {
public:
    static constexpr int EventId = EventIds::ResourceUpdateFailure;
    int Id() const override { return EventId; }
    static ResourceUpdateFailureEventArgs* Create(std::string name, std::string downloadUri, int retryCount,
                                                  int totalRetryCount, std::string errorMessage) {
        auto* e = ReferencePool::Acquire<ResourceUpdateFailureEventArgs>();
        e->m_Name = std::move(name);
        e->m_DownloadUri = std::move(downloadUri);
        e->m_RetryCount = retryCount;
        e->m_TotalRetryCount = totalRetryCount;
        e->m_ErrorMessage = std::move(errorMessage);
        return e;
    }
    const std::string& Name() const { return m_Name; }
    const std::string& DownloadUri() const { return m_DownloadUri; }
    int RetryCount() const { return m_RetryCount; }
    int TotalRetryCount() const { return m_TotalRetryCount; }
    const std::string& ErrorMessage() const { return m_ErrorMessage; }
    void Clear() override { *this = ResourceUpdateFailureEventArgs(); }

private:
    std::string m_Name, m_DownloadUri, m_ErrorMessage;
    int m_RetryCount = 0, m_TotalRetryCount = 0;
};

}  // namespace GameFramework
