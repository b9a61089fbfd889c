// The effect chain: pulling through its members with the format changes
// between them, the places insertion puts members, searches, removal, and
// the roll-back of a start that a member refuses.
#include "audio/effects/CAudioEffChain.h"

#include <gtest/gtest.h>

#include <vector>

#include "audio/effects/AudioEffectFactory.h"
#include "tests/audio/effects/EffectTestSupport.h"

namespace {

using effect_test::RampSource;
using effect_test::MakePullChain;

// Plays ramps and constant blocks through chains and checks both the sound and the state of the
// members. A pull chain is started globally and then locally before Calc, which fetches from the
// source, converts to the output format and runs the members; Process works in place on the
// caller's buffer instead. The other tests change the member list, while stopped or playing, and
// look at it through searches, counts and parameters. The counting effect's totals are shared by
// all its instances, so tests compare them with a value taken beforehand.
TEST(CAudioEffChain, EmptyChainPullsAQuarterForMonoShortToStereoFloat) {
  effect_test::RegisterTestEffects();
  RampSource ramp;
  AudioFillSource source;
  CAudioEffChain* chain = MakePullChain(ramp, source, kFormatMono16, kFormatStereoFloat);
  ASSERT_EQ(chain->GlobalPlayStart(nullptr), 0);
  ASSERT_EQ(chain->LocalPlayStart(0), 0);
  for (int block = 0; block < 2; ++block) {
    // The output starts at -9, a value the ramp never gives, so a sample that was not written is
    // noticed.
    std::vector<float> out(200, -9.0f);
    EXPECT_EQ(chain->Calc(out.data(), 800, &source, nullptr), 0);
    EXPECT_EQ(ramp.lastBytes, 200) << "800 bytes of format 7 are 200 of format 4";
    // 800 bytes are 200 floats or 100 stereo frames, which need 100 mono samples of 2 bytes. The
    // second block therefore starts at ramp value 100, and division by 32768 brings 16-bit samples
    // into the float range.
    EXPECT_EQ(out[0], 100.0f * block / 32768);
    EXPECT_EQ(out[198], (100.0f * block + 99) / 32768);
    EXPECT_EQ(out[199], out[198]) << "each mono sample in both channels";
  }
  chain->Release();
}

TEST(CAudioEffChain, ConvertersTurnAMonoRampIntoFloatStereo) {
  effect_test::RegisterTestEffects();
  RampSource ramp;
  AudioFillSource source;
  CAudioEffChain* chain = MakePullChain(ramp, source, kFormatMono16, kFormatStereoFloat);
  // The order matters: samples become floats first and are doubled to two channels after that,
  // with the null effect in front changing nothing.
  const int ids[] = {CAudioEffect::kNullId, CAudioEffect::kShortFloatId, CAudioEffect::kMonoStereoId};
  for (int id : ids) ASSERT_EQ(chain->AddEffect(CreateAudioEffect(id, nullptr)), 0);
  ASSERT_EQ(chain->GetEffectCount(), 3);
  ASSERT_EQ(chain->GlobalPlayStart(nullptr), 0);
  ASSERT_EQ(chain->LocalPlayStart(0), 0);
  for (int block = 0; block < 3; ++block) {
    // 128 floats are 64 stereo frames, so each block takes 64 mono samples, the 128 bytes checked
    // at the end.
    std::vector<float> out(128, -9.0f);
    ASSERT_EQ(chain->Calc(out.data(), 512, &source, nullptr), 0) << block;
    for (int frame = 0; frame < 64; ++frame) {
      const float expected = static_cast<float>(block * 64 + frame) / 32768;
      ASSERT_EQ(out[2 * frame], expected) << block << " " << frame;
      ASSERT_EQ(out[2 * frame + 1], expected) << block << " " << frame;
    }
  }
  EXPECT_EQ(ramp.pulls, 3) << "one pull of the source per block";
  EXPECT_EQ(ramp.lastBytes, 128);
  chain->Release();
}

TEST(CAudioEffChain, InsertFindAndRemove) {
  effect_test::RegisterTestEffects();
  auto* chain = static_cast<CAudioEffChain*>(CreateAudioEffect(CAudioEffect::kChainId, nullptr));
  CAudioEffect* a = CreateAudioEffect(CAudioEffect::kNullId, nullptr);
  CAudioEffect* b = CreateAudioEffect(effect_test::kCountingId, nullptr);
  CAudioEffect* c = CreateAudioEffect(CAudioEffect::kShortFloatId, nullptr);
  // With no neighbour named, the last argument chooses the end of the chain; the inner chain below
  // goes to the front with false.
  ASSERT_EQ(chain->InsertEffect(a, nullptr, true), 0);
  ASSERT_EQ(chain->InsertEffect(b, a, false), 0) << "before the first member: to the front";
  ASSERT_EQ(chain->InsertEffect(c, b, true), 0) << "after b";
  // FindNextEffect is given no position, so the chain itself remembers where the walk stands. The
  // lock covers the whole walk, from the first search to the last step.
  chain->LockEffects();
  std::vector<CAudioEffect*> order;
  for (CAudioEffect* m = chain->FindEffect(CAudioEffChain::kDirectMembers, 0); m;
       m = chain->FindNextEffect(CAudioEffChain::kDirectMembers, 0)) {
    order.push_back(m);
  }
  EXPECT_EQ(chain->FindEffect(CAudioEffect::kShortFloatId, CAudioEffChain::kSkipHidden), nullptr)
      << "the converter is hidden";
  EXPECT_EQ(chain->FindEffect(CAudioEffect::kShortFloatId, 0), c);
  chain->UnlockEffects();
  // The three insertions gave a, then b a, then b c a.
  EXPECT_EQ(order, (std::vector<CAudioEffect*>{b, c, a}));

  // A chain is an effect too and can be a member. It counts as one in GetEffectCount, so the total
  // below is 4 and not 5.
  auto* inner = static_cast<CAudioEffChain*>(CreateAudioEffect(CAudioEffect::kChainId, nullptr));
  CAudioEffect* deep = CreateAudioEffect(CAudioEffect::kMonoStereoId, nullptr);
  inner->AddEffect(deep);
  chain->InsertEffect(inner, nullptr, false);
  EXPECT_EQ(chain->FindEffect(CAudioEffChain::kDirectMembers, 0), inner) << "selector 4: the member itself";
  EXPECT_EQ(chain->FindEffect(0, 0), deep) << "selector 0: the first plain effect, depth first";

  CAudioEffect* stranger = CreateAudioEffect(CAudioEffect::kNullId, nullptr);
  // Removing an effect that is no member gives an error code and leaves the chain as it is.
  EXPECT_EQ(chain->RemoveEffect(stranger, true), kEffectNoChain);
  EXPECT_EQ(chain->GetEffectCount(), 4);
  EXPECT_EQ(chain->RemoveEffect(c, true), 0);
  EXPECT_EQ(chain->GetEffectCount(), 3);
  // The stranger never joined the chain, so its reference still belongs to the test and has to be
  // released here.
  stranger->Release();
  chain->Release();
}

TEST(CAudioEffChain, BypassOnAndLoadClass) {
  effect_test::RegisterTestEffects();
  auto* chain = static_cast<CAudioEffChain*>(CreateAudioEffect(CAudioEffect::kChainId, nullptr));
  CAudioEffect* only = CreateAudioEffect(effect_test::kCountingId, nullptr);
  chain->AddEffect(only);
  // Only the member is bypassed. IsBypassed(true) takes the members into account and so says yes,
  // while IsBypassed(false) asks about the chain's own state, which did not change.
  only->SetBypass(true, true, false);
  EXPECT_TRUE(chain->IsBypassed(true));
  EXPECT_FALSE(chain->IsBypassed(false));
  // This switches the member off and leaves the chain's own switch on, which is why the two IsOn
  // calls below differ. With its only member off the chain is not active and its load class is 0.
  EXPECT_TRUE(chain->SetOn(false, false, false)) << "all members switched off";
  EXPECT_FALSE(chain->IsOn(true));
  EXPECT_TRUE(chain->IsOn(false));
  EXPECT_FALSE(chain->IsActive());
  EXPECT_EQ(chain->GetLoadClass(), 0);
  chain->Release();
}

// Refuses to play locally.
class RefusingEffect : public CAudioEffect {
 public:
  RefusingEffect() : CAudioEffect(0, kCanCalc | kHasCalcBlock) {}
  // GlobalPlayStart is left as inherited, so the chain gets through its global start and fails
  // only at the local one.
  int LocalPlayStart(int) override { return kEffectFailed; }
};

TEST(CAudioEffChain, LocalStartRollsBackWhenAMemberRefuses) {
  effect_test::RegisterTestEffects();
  RampSource ramp;
  AudioFillSource source;
  CAudioEffChain* chain = MakePullChain(ramp, source, kFormatStereo16, kFormatStereo16);
  CAudioEffect* first = CreateAudioEffect(effect_test::kCountingId, nullptr);
  CAudioEffect* third = CreateAudioEffect(effect_test::kCountingId, nullptr);
  chain->AddEffect(first);
  // The refusing effect stands in the middle, so one member has to be stopped again and another
  // must not be started at all.
  chain->AddEffect(new RefusingEffect);
  chain->AddEffect(third);
  ASSERT_EQ(chain->GlobalPlayStart(nullptr), 0);
  EXPECT_EQ(chain->LocalPlayStart(0), kEffectFailed);
  EXPECT_FALSE(first->TestStateFlags(CAudioEffect::EFFECT_LOCAL_PLAYING)) << "stopped again";
  EXPECT_FALSE(third->TestStateFlags(CAudioEffect::EFFECT_LOCAL_PLAYING)) << "never started";
  EXPECT_FALSE(chain->TestStateFlags(CAudioEffect::EFFECT_LOCAL_PLAYING));
  // The roll-back undoes the local start only; the global start made before it stays in force.
  EXPECT_TRUE(third->TestStateFlags(CAudioEffect::EFFECT_GLOBAL_PLAYING));
  chain->Release();
}

TEST(CAudioEffChain, InPlaceHandsTheBufferToEveryMember) {
  effect_test::RegisterTestEffects();
  auto* chain = static_cast<CAudioEffChain*>(CreateAudioEffect(CAudioEffect::kChainId, nullptr));
  chain->AddEffect(CreateAudioEffect(effect_test::kCountingId, nullptr));
  CAudioEffect* second = CreateAudioEffect(effect_test::kCountingId, nullptr);
  chain->AddEffect(second);
  CAudioEffect* off = CreateAudioEffect(effect_test::kCountingId, nullptr);
  off->SetOn(false, true, false);
  chain->AddEffect(off);
  chain->SetFormatValue(4, kFormatStereoFloat);
  chain->SetFormatValue(5, kFormatStereoFloat);
  AudioPlayParams params;
  // The flag goes in with the play parameters at the global start, and the chain hands it on to
  // its members there.
  params.flags = kPlayInPlace;
  ASSERT_EQ(chain->GlobalPlayStart(&params), 0);
  EXPECT_EQ(second->GetPlayParams().flags, kPlayInPlace) << "members play as the chain does";
  std::vector<float> block(64, 0.5f);
  // The block counter covers all counting effects, so only its rise tells something: two of the
  // three members are on.
  const int before = effect_test::CountingEffect::Blocks();
  // 64 floats are 256 bytes, and the result is the number of bytes processed.
  EXPECT_EQ(chain->Process(block.data(), 256, -1, nullptr, nullptr), 256);
  EXPECT_EQ(effect_test::CountingEffect::Blocks(), before + 2) << "the switched-off member is skipped";
  EXPECT_EQ(block[63], 0.5f);
  chain->Release();
}

TEST(CAudioEffChain, MembersJoinAndLeaveAPlayingChain) {
  effect_test::RegisterTestEffects();
  // Effects of other tests may count here too, so the later checks are relative to this number.
  const int alive = effect_test::CountingEffect::Alive();
  RampSource ramp;
  AudioFillSource source;
  CAudioEffChain* chain = MakePullChain(ramp, source, kFormatStereo16, kFormatStereo16);
  chain->AddEffect(CreateAudioEffect(effect_test::kCountingId, nullptr));
  ASSERT_EQ(chain->GlobalPlayStart(nullptr), 0);
  ASSERT_EQ(chain->LocalPlayStart(0), 0);
  CAudioEffect* late = CreateAudioEffect(effect_test::kCountingId, nullptr);
  // The chain is already playing, so adding a member also has to start it; otherwise the next
  // block would meet a member that is not playing.
  ASSERT_EQ(chain->AddEffect(late), 0);
  EXPECT_TRUE(late->TestStateFlags(CAudioEffect::EFFECT_LOCAL_PLAYING)) << "started at once";
  std::vector<int16_t> out(8);
  const int before = effect_test::CountingEffect::Blocks();
  ASSERT_EQ(chain->Calc(out.data(), 16, &source, nullptr), 0);
  EXPECT_EQ(effect_test::CountingEffect::Blocks(), before + 2) << "the block ran through both";
  // 16 bytes hold 8 samples of 16 bits, which are the ramp values 0 to 7. The next block therefore
  // has to begin with 8, even though a member is exchanged in between.
  EXPECT_EQ(out[7], 7);

  // The result is the new member, not the one taken out, as its identifier shows. Of the two
  // counting effects only late is left.
  CAudioEffect* replaced = chain->ReplaceEffectAt(0, CAudioEffect::kNullId, true);
  ASSERT_NE(replaced, nullptr);
  EXPECT_EQ(replaced->GetEffectId(), CAudioEffect::kNullId);
  EXPECT_EQ(effect_test::CountingEffect::Alive(), alive + 1) << "the replaced member was released";
  ASSERT_EQ(chain->Calc(out.data(), 16, &source, nullptr), 0);
  EXPECT_EQ(out[0], 8) << "the stream goes on through the switched-off null effect";
  chain->Release();
  EXPECT_EQ(effect_test::CountingEffect::Alive(), alive) << "the last release of a chain releases its members";
}

TEST(CAudioEffChain, MemberParametersBySelectorAndOccurrence) {
  effect_test::RegisterTestEffects();
  auto* chain = static_cast<CAudioEffChain*>(CreateAudioEffect(CAudioEffect::kChainId, nullptr));
  CAudioEffect* first = CreateAudioEffect(effect_test::kCountingId, nullptr);
  CAudioEffect* second = CreateAudioEffect(effect_test::kCountingId, nullptr);
  chain->AddEffect(first);
  chain->AddEffect(second);
  const int id = effect_test::kCountingId;
  // The last two arguments pick the member: a selector, and a place among its matches counted from
  // 0, so 1 means the second.
  chain->SetParameterValue(0, 3.0f, false, true, id, 1);
  EXPECT_EQ(second->GetParameterValue(0), 3.0f) << "the second occurrence";
  EXPECT_EQ(first->GetParameterValue(0), 1.0f);
  // The value 20 lies above the maximum of 10 that GetParameterRange gives below, and it is kept
  // all the same.
  chain->SetParameterValueById(0, 20.0f, false, true, id, 0);
  EXPECT_EQ(first->GetParameterValue(0), 20.0f) << "through a member the value is not limited";
  EXPECT_EQ(chain->GetParameterValueById(0, id, 1), 3.0f);
  EXPECT_EQ(chain->GetParameterCount(id, 0), 1);
  EXPECT_STREQ(chain->GetParameterName(0, id, 1), "Level");
  float maximum = 0;
  // Null is accepted for the limits the caller does not want.
  EXPECT_EQ(chain->GetParameterRange(0, nullptr, &maximum, nullptr, id, 0), 1);
  EXPECT_EQ(maximum, 10.0f);
  // A place without a member reads as 0, so this result alone does not tell a missing member from
  // a parameter that is 0.
  EXPECT_EQ(chain->GetParameterValueOf(0, id, 2), 0.0f) << "no third occurrence";
  // Selector 0 means the chain itself here, unlike in FindEffect, where it finds the first plain
  // effect.
  EXPECT_EQ(chain->GetParameterCount(0, 0), 0) << "the chain's own: none";
  chain->Release();
}

TEST(CAudioEffChain, CopyFromTakesTheSourcesEffectsAndKeepsItsOwn) {
  effect_test::RegisterTestEffects();
  auto* mine = static_cast<CAudioEffChain*>(CreateAudioEffect(CAudioEffect::kChainId, nullptr));
  mine->AddEffect(CreateAudioEffect(effect_test::kCountingId, nullptr));
  mine->AddEffect(CreateAudioEffect(CAudioEffect::kNullId, nullptr));
  auto* source = static_cast<CAudioEffChain*>(CreateAudioEffect(CAudioEffect::kChainId, nullptr));
  CAudioEffect* theirs = CreateAudioEffect(effect_test::kCountingId, nullptr);
  // The value differs from the default of 1, so finding 5 in the copy shows that parameters are
  // copied along with the effect.
  theirs->SetParameterValue(0, 5.0f, false, false);
  source->AddEffect(theirs);

  EXPECT_EQ(mine->CopyFrom(nullptr, 0), kEffectBadArgument);
  // With flags 0 the source's counting effect takes the place of the chain's own, so the count
  // stays at 2 instead of growing to 3.
  EXPECT_EQ(mine->CopyFrom(source, 0), 0);
  ASSERT_EQ(mine->GetEffectCount(), 2) << "the null effect that only this chain had stays";
  CAudioEffect* counting = mine->FindEffect(effect_test::kCountingId, 0);
  ASSERT_NE(counting, nullptr);
  EXPECT_NE(counting, theirs) << "a copy of the source's effect";
  EXPECT_EQ(counting->GetParameterValue(0), 5.0f);
  EXPECT_NE(mine->FindEffect(CAudioEffect::kNullId, 0), nullptr);
  EXPECT_EQ(source->GetEffectCount(), 1) << "the source is left as it was";

  // Flag 4 drops what the source does not have, so the null effect goes and one member is left.
  EXPECT_EQ(mine->CopyFrom(source, 4), 0);
  EXPECT_EQ(mine->GetEffectCount(), 1) << "flag 4: only the source's effects";
  source->Release();
  mine->Release();
}

TEST(CAudioEffChain, PruneRemovesResetEffectsThatAreOff) {
  effect_test::RegisterTestEffects();
  auto* chain = static_cast<CAudioEffChain*>(CreateAudioEffect(CAudioEffect::kChainId, nullptr));
  CAudioEffect* idle = CreateAudioEffect(effect_test::kCountingId, nullptr);
  // To be pruned an effect has to be off and at its reset values, so both steps are done on idle.
  // busy stays on and therefore survives.
  idle->SetOn(false, true, false);
  idle->ResetParameters();
  CAudioEffect* busy = CreateAudioEffect(effect_test::kCountingId, nullptr);
  chain->AddEffect(idle);
  chain->AddEffect(busy);
  auto* inner = static_cast<CAudioEffChain*>(CreateAudioEffect(CAudioEffect::kChainId, nullptr));
  chain->AddEffect(inner);
  // The result is the number of members left, not of those removed. None of the three is a
  // converter, so all stay here; the next call takes two of them and returns 1.
  EXPECT_EQ(chain->Prune(1), 3) << "only converters are pruned with flag 1";
  EXPECT_EQ(chain->Prune(0), 1) << "the idle effect and the empty inner chain go";
  EXPECT_EQ(chain->FindEffect(CAudioEffChain::kDirectMembers, 0), busy);
  chain->Release();
}

}  // namespace
