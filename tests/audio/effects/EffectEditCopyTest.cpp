// Edit copies: a copy edited while the original plays, kept or put back,
// in a variable and in a chain; and a chain that plays on while another
// thread keeps swapping edited copies into it, losing and doubling nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "audio/effects/AudioEffectFactory.h"
#include "audio/effects/CAudioEffChain.h"
#include "audio/effects/CAudioEffect.h"
#include "tests/audio/effects/EffectTestSupport.h"

namespace {

using effect_test::CountingEffect;
using effect_test::kCountingId;

TEST(EffectEditCopy, WithoutAnEdit) {
  effect_test::RegisterTestEffects();
  CAudioEffect* effect = CreateAudioEffect(kCountingId, nullptr);
  EXPECT_EQ(effect->AcceptEdit(), kEffectFailed);
  EXPECT_EQ(effect->RevertEdit(nullptr), nullptr);
  EXPECT_FALSE(effect->IsEditing());
  EXPECT_EQ(effect->BeginEditInChain(nullptr, 0), nullptr);
  auto* chain = static_cast<CAudioEffChain*>(CreateAudioEffect(CAudioEffect::kChainId, nullptr));
  EXPECT_EQ(effect->BeginEditInChain(chain, 0), nullptr) << "not a member";
  EXPECT_EQ(chain->GetEffectCount(), 0);
  // None of the refused calls may keep a reference to the effect, or the single Release below
  // would leak it.
  EXPECT_EQ(effect->GetReferenceCount(), 1);
  chain->Release();
  effect->Release();
}

TEST(EffectEditCopy, InAVariableKeptOrPutBack) {
  effect_test::RegisterTestEffects();
  const int alive = CountingEffect::Alive();
  CAudioEffect* slot = CreateAudioEffect(kCountingId, nullptr);
  // A second pointer without a reference of its own. The one reference belongs to the slot.
  CAudioEffect* original = slot;
  AudioPlayParams params;
  params.flags = kPlayInPlace;
  ASSERT_EQ(slot->GlobalPlayStart(&params), 0);

  // The copy goes into the slot and takes over playing, while the original is kept as the edit's
  // backup. The reference the slot held passes to the edit, so the test does not release the
  // original itself.
  CAudioEffect* copy = original->BeginEdit(&slot, 0);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(slot, copy);
  EXPECT_TRUE(copy->TestStateFlags(CAudioEffect::EFFECT_GLOBAL_PLAYING));
  EXPECT_EQ(copy->GetPlayParams().flags, kPlayInPlace) << "plays on with the original's parameters";
  EXPECT_FALSE(original->TestStateFlags(CAudioEffect::EFFECT_GLOBAL_PLAYING));
  EXPECT_TRUE(copy->IsEditing());
  EXPECT_FALSE(original->IsEditing());
  copy->SetParameterValue(0, 9.0f, true, false);
  EXPECT_EQ(original->GetParameterValue(0), 1.0f) << "the backup is unchanged";

  // Reverting puts the original back in the slot, hands the play state back and frees the copy.
  // The old copy pointer is dangling until it is assigned again below.
  EXPECT_EQ(copy->RevertEdit(&slot), original);
  EXPECT_EQ(slot, original);
  EXPECT_TRUE(original->TestStateFlags(CAudioEffect::EFFECT_GLOBAL_PLAYING));
  EXPECT_EQ(original->GetParameterValue(0), 1.0f);
  EXPECT_EQ(CountingEffect::Alive(), alive + 1) << "the copy is gone";

  copy = original->BeginEdit(&slot, 0);
  copy->SetParameterValue(0, 4.0f, true, false);
  // Accepting frees the backup, so the pointer named original must not be used from here on.
  EXPECT_EQ(copy->AcceptEdit(), 0);
  EXPECT_EQ(slot, copy);
  EXPECT_FALSE(copy->IsEditing());
  EXPECT_EQ(CountingEffect::Alive(), alive + 1) << "the backup went with the edit";
  EXPECT_EQ(slot->GetParameterValue(0), 4.0f);
  slot->Release();
  EXPECT_EQ(CountingEffect::Alive(), alive);
}

TEST(EffectEditCopy, PlacedNowhereAndDuplicated) {
  effect_test::RegisterTestEffects();
  CAudioEffect* effect = CreateAudioEffect(kCountingId, nullptr);
  // Without a slot nothing is replaced, and the caller keeps its own reference to the original.
  // The second argument decides what kDuplicateForEdit does later: with 1 it closes the edit and
  // shares the copy, with 0 it makes a separate object.
  CAudioEffect* copy = effect->BeginEdit(nullptr, 1);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Duplicate(CAudioEffect::kDuplicateForEdit), copy) << "closes the edit, shares the copy";
  EXPECT_FALSE(copy->IsEditing());
  // Two references exist, one from BeginEdit and one from Duplicate, so the first Release answers
  // 1 and the second frees the copy.
  EXPECT_EQ(copy->Release(), 1);
  copy->Release();

  copy = effect->BeginEdit(nullptr, 0);
  CAudioEffect* full = copy->Duplicate(CAudioEffect::kDuplicateForEdit);
  EXPECT_NE(full, copy) << "a full copy; the edit stays open";
  EXPECT_TRUE(copy->IsEditing());
  full->Release();
  // With no slot to write to, the original comes back with an added reference, which is why both
  // back and effect are released although they are the same object.
  CAudioEffect* back = copy->RevertEdit(nullptr);
  EXPECT_EQ(back, effect);
  EXPECT_EQ(effect->GetReferenceCount(), 2) << "the caller's new reference";
  back->Release();
  effect->Release();
}

TEST(EffectEditCopy, InAPlayingChain) {
  effect_test::RegisterTestEffects();
  effect_test::RampSource ramp;
  AudioFillSource source;
  CAudioEffChain* chain = effect_test::MakePullChain(ramp, source, kFormatStereo16, kFormatStereo16);
  CAudioEffect* member = CreateAudioEffect(kCountingId, nullptr);
  // The chain takes over the reference from creation, so the test releases only the chain.
  chain->AddEffect(member);
  ASSERT_EQ(chain->GlobalPlayStart(nullptr), 0);
  ASSERT_EQ(chain->LocalPlayStart(0), 0);

  CAudioEffect* copy = member->BeginEditInChain(chain, 0);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(chain->FindEffect(kCountingId, 0), copy);
  EXPECT_TRUE(copy->TestStateFlags(CAudioEffect::EFFECT_LOCAL_PLAYING)) << "started as the chain plays";
  std::vector<int16_t> out(16);
  ASSERT_EQ(chain->Calc(out.data(), 32, &source, nullptr), 0);
  // The ramp passes through unchanged: 32 bytes are 16 samples, numbered 0 to 15. The next block
  // must therefore begin at 16.
  EXPECT_EQ(out[15], 15);

  // No slot is needed, since the edit knows the chain it was placed in and puts the member back
  // there.
  EXPECT_EQ(copy->RevertEdit(nullptr), member);
  EXPECT_EQ(chain->FindEffect(kCountingId, 0), member);
  EXPECT_TRUE(member->TestStateFlags(CAudioEffect::EFFECT_LOCAL_PLAYING));
  ASSERT_EQ(chain->Calc(out.data(), 32, &source, nullptr), 0);
  EXPECT_EQ(out[0], 16) << "the stream goes on through the restored effect";
  chain->Release();
}

TEST(EffectEditCopy, EditsBetweenBlocksLoseNothing) {
  effect_test::RegisterTestEffects();
  constexpr int kBlocks = 10000;
  // Tied to kBlocks: the last edit waits until 9990 blocks are done, so with fewer blocks than
  // that the editor would wait for ever.
  constexpr int kEdits = 1000;
  constexpr int kSamples = 32;
  const int alive = CountingEffect::Alive();
  effect_test::RampSource ramp;
  AudioFillSource source;
  CAudioEffChain* chain = effect_test::MakePullChain(ramp, source, kFormatStereo16, kFormatStereo16);
  chain->AddEffect(CreateAudioEffect(kCountingId, nullptr));
  ASSERT_EQ(chain->GlobalPlayStart(nullptr), 0);
  ASSERT_EQ(chain->LocalPlayStart(0), 0);
  const int blocksBefore = CountingEffect::Blocks();

  // Both threads use these counters. Failures are only counted while the threads run and are
  // checked after the joins.
  std::atomic<int> edits{0};
  std::atomic<int> blocksDone{0};
  std::atomic<int> failedEdits{0};
  std::atomic<int> badBlocks{0};
  std::thread audio([&] {
    std::vector<int16_t> out(kSamples);
    for (int block = 0; block < kBlocks; ++block) {
      // The threads take turns: ten blocks, then an edit, so that every edit
      // falls between two blocks of a running stream.
      while (edits < block / 10 && edits < kEdits) std::this_thread::yield();
      if (chain->Calc(out.data(), kSamples * 2, &source, nullptr) != 0) ++badBlocks;
      for (int i = 0; i < kSamples; ++i) {
        // The expected number reaches 319999, far beyond 16 bits, so it is cut to 16 bits just as
        // the samples are. Block 1024, for instance, starts at 32768, which reads as -32768.
        if (out[static_cast<size_t>(i)] != static_cast<int16_t>(block * kSamples + i)) {
          ++badBlocks;
          // Stops at the first wrong sample, so one shifted block is not counted up to 32 times.
          break;
        }
      }
      ++blocksDone;
    }
  });
  std::thread editor([&] {
    for (int i = 0; i < kEdits; ++i) {
      while (blocksDone < i * 10) std::this_thread::yield();
      // Declared outside the locked scope because the copy is edited and accepted after the lock
      // is released.
      CAudioEffect* copy = nullptr;
      {
        // The member found stays the member until its copy replaces it.
        AudioEffectLockGuard lock(AudioEffectLock());
        // Finding the member and starting its edit happen under one lock, so the pointer cannot go
        // stale between the two calls.
        CAudioEffect* member = chain->FindEffect(kCountingId, 0);
        copy = member ? member->BeginEditInChain(chain, 0) : nullptr;
      }
      if (!copy) {
        ++failedEdits;
      } else {
        copy->SetParameterValue(0, static_cast<float>(i % 10), true, false);
        copy->AcceptEdit();
      }
      // Counted even when the edit failed; otherwise the audio thread would wait for ever for this
      // turn.
      ++edits;
    }
  });
  audio.join();
  editor.join();
  EXPECT_EQ(badBlocks, 0) << "every block came out whole and in order";
  EXPECT_EQ(failedEdits, 0);
  // A lost block would make the difference too small, and one run through both the old and the new
  // effect would make it too large.
  EXPECT_EQ(CountingEffect::Blocks() - blocksBefore, kBlocks) << "each block computed exactly once";
  EXPECT_EQ(chain->GetEffectCount(), 1);
  EXPECT_EQ(CountingEffect::Alive(), alive + 1) << "every replaced effect was freed";
  // Releasing the chain also frees the last copy in it, which brings the count back to its
  // starting value.
  chain->Release();
  EXPECT_EQ(CountingEffect::Alive(), alive);
}

}  // namespace
