// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "Media/AudioMetadataExtractor.h"
#include "Platform/AudioTagReader.h"

// An extractor that reads nothing: it keeps each request until the test answers it.
class MemoryAudioMetadataExtractor : public AudioMetadataExtractor {
 public:
  MemoryAudioMetadataExtractor() : AudioMetadataExtractor(std::make_shared<NoReader>()) {}

  struct Request {
    QUrl url;
    Completion completion;
  };
  void extractMetadata(const QUrl& url, double, Completion completion) override {
    requests.push_back({url, std::move(completion)});
  }
  // Answers the oldest open request with `metadata` (its source set to the request's file).
  bool answerNext(AudioMetadata metadata) {
    if (requests.empty()) return false;
    Request request = std::move(requests.front());
    requests.erase(requests.begin());
    metadata.source = request.url.toLocalFile();
    request.completion(metadata);
    return true;
  }

  std::vector<Request> requests;

 private:
  class NoReader : public AudioTagReader {
   public:
    AudioFileReading read(const QString&) override { return {}; }
  };
};
