#pragma once
// A fresh preference store in a temporary data folder, and the log lines written meanwhile.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/PreferenceStore.h"

class StoreFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/glossmend-save-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    engine::Application::SetPersistentDataPath(dir_);
    engine::PreferenceStore::Open();
    engine::Log::SetEnabled(true);
  }
  void TearDown() override {
    engine::Log::SetEnabled(true);
    engine::PreferenceStore::Close();
    engine::Application::SetPersistentDataPath("");
    std::filesystem::remove_all(dir_);
  }
  // The raw text under `key`, or "<none>".
  static std::string Raw(const std::string& key) {
    return engine::PreferenceStore::HasKey(key) ? engine::PreferenceStore::GetString(key, "<not a string>")
                                                : "<none>";
  }
  std::filesystem::path dir_;
  engine::LogCapture log_;
};
