// The friends window, gifts and chat, with a second player on a link of their own.

#include "Dialogs/Framework/DialogTools.h"
#include "Dialogs/Social/DialogMail.h"
#include "Dialogs/Social/NewFriendDialog.h"
#include "Dialogs/Social/OpenMailDialog.h"
#include "Town/GameLayer.h"
#include "UI/AlertBar.h"
#include "UI/GameUILayer_Visit.h"
#include "server/rules/Progress.h"
#include "tests/play/support/GameTest.h"

using namespace engine;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// The drag test befriends this id and the seven that follow it.
constexpr int NEIGHBOUR = 100001;
constexpr int NEIGHBOURS_ANSWER = 61;  // seconds for a built-in neighbour to say yes
// Item ids, of which settleIn() hands out 12, 3, 2 and 1 in this order.
constexpr int RADISH = 2001, PUMPKIN = 2008, STEW = 2201, AXE = 3302;

// The player and everyone made by addPlayer() start with this same stock, so the item counts
// expected in the tests are worked out from it.
void settleIn(server::Player& player) {
    player.level = 14;
    player.items = {{1003, 6}, {RADISH, 12}, {2005, 4}, {PUMPKIN, 3}, {2101, 25}, {2201, 2}, {AXE, 1}, {4101, 2}};
}

class FriendsTest : public GameTest {
protected:
    FriendsTest() {
        enterTown(settleIn);
        me = player().id;
        robin = addPlayer("Robin Hale");
    }

    std::unique_ptr<test::RawClient> addPlayer(const std::string& name) {
        return addOtherPlayer([&](server::Player& other) {
            settleIn(other);
            other.name = name;
        });
    }
    // Acts as the other player, then settles so that the player's own client takes in what the
    // server passes on. Where the player's session has ended, the tests call ask() directly
    // instead.
    template <class... Fields>
    test::Answers does(test::RawClient& other, Msg code, const Fields&... fields) {
        const test::Answers answers = other.ask(code, fields...);
        settle();
        return answers;
    }
    // The other player asks and this one accepts over the link, without opening any window, so a
    // test can start from an existing friendship.
    void befriend(test::RawClient& other) {
        does(other, Msg::FriendAdd, me);
        link().reqFriendResponse(other.id(), true);
        settle();
    }
    // Rows are named after the other player's id. Id 0 is the world channel, and the contact
    // channel has the fixed name "npc_-1".
    static std::string channel(int id) { return "lv_friends/" + std::to_string(id); }
    void write(const std::string& line) {
        press("btn_input");
        typeInto("text_input", line);
        press("btn_send");
    }
    /// "sender: text" for each line of the pane.
    std::vector<std::string> pane() {
        std::vector<std::string> lines;
        for (Widget* row : widget<ListView>("lv_msg")->rows()) {
            lines.push_back(textOf({row, "text_chrname"}) + ": " + textOf({row, "txt_msg"}));
        }
        return lines;
    }
    // Needs a friend's channel to be open, as the gift button is hidden otherwise. In a row path
    // "@" picks by item id, while "#" picks by position from zero.
    void sendGift(int item) {
        press("btn_sendgift");
        press("lv_item/@" + std::to_string(item));
        press("btn_ok");
    }
    // Brings the mailbox into view first, because the tap is made at a screen position. A failed
    // ASSERT leaves only this helper, and the calling test goes on.
    void tapMailTip() {
        const auto place = mainScene().m_gameLayer->m_mapData->m_mapInfo.mailPos;
        hx::raise(nullptr, EVT_MOVE_VIEW_TO, static_cast<int>(place.x), static_cast<int>(place.y));
        play(0.6f);
        // The letter waits for the toast of the gift that came with it.
        ASSERT_TRUE(playUntil([&] { return isShown("envelope"); }));
        tapAt(centerOf("envelope"));
        settle();
    }

    int me = 0;
    std::unique_ptr<test::RawClient> robin;
};

TEST_F(FriendsTest, TwoPlayersMeetChatSwapGiftsAndPart) {
    press("btn_friends");
    for (const char* control : {"btn_input", "btn_sendgift", "btn_visit"}) EXPECT_FALSE(isShown(control));
    tap("btn_findfriend");
    // The search takes about three seconds: at 2.8 it is still running, at 3.2 the result is
    // there.
    play(2.8f);
    EXPECT_EQ(textOf("btn_findfriend"), text("S_FRIENDS_SEARCHING"));
    EXPECT_FALSE(topDialog<NewFriendDialog>());
    play(0.4f);
    ASSERT_TRUE(topDialog<NewFriendDialog>());
    EXPECT_EQ(textOf({topDialog<NewFriendDialog>(), "text_name"}), "Robin Hale");
    EXPECT_EQ(textOf({topDialog<NewFriendDialog>(), "text_level"}),
              text(GameCfg::getInstance()->getLevelUpInfo(robin->player().level)->title));
    saveScreen("friend_found");
    takeToasts();
    press("btn_yes");
    EXPECT_THAT(takeToasts(), ElementsAre(LStrings::format("S_NEWFRIEND_SENT_TO", "Robin Hale")));
    EXPECT_EQ(textOf("btn_findfriend"), text("S_FRIENDS_FIND"));
    // collect() gathers what the server has sent to Robin, and last() picks the newest message of
    // the given kind.
    EXPECT_EQ((robin->collect().last<int, int>(Msg::OnFriendRequest)), std::tuple(0, me));
    does(*robin, Msg::FriendResponse, me, 1);

    const std::string row = channel(robin->id());
    does(*robin, Msg::PrivateChat, me, "Morning!");
    // No channel has been chosen yet, so the line only leaves a mark on Robin's row.
    EXPECT_THAT(pane(), IsEmpty());
    EXPECT_TRUE(isShown(row + "/img_newmsg"));
    press(row);
    EXPECT_FALSE(isShown(row + "/img_newmsg"));
    write("Good morning");
    EXPECT_EQ((robin->collect().last<int, int, std::string>(Msg::OnPrivateChat)),
              std::tuple(me, robin->id(), "Good morning"));
    // This time the channel is open: the line joins the pane at once and leaves no unread flag.
    does(*robin, Msg::PrivateChat, me, "Any radishes?");
    EXPECT_THAT(pane(), ElementsAre("Robin Hale: Morning!", "Me: Good morning", "Robin Hale: Any radishes?"));
    EXPECT_FALSE(data().m_hasNewFriendMsg);

    sendGift(RADISH);
    EXPECT_THAT(takeToasts(), Contains(text("S_SENDMAIL_OK")));
    // The radish leaves the stock on sending, 12 - 1 = 11, while Robin's count rises to 13 only
    // when the mail is opened. The first field of the notification is the mail's id, which
    // OpenMail needs.
    EXPECT_EQ(data().getItemCount(RADISH), 11);
    does(*robin, Msg::OpenMail, std::get<0>(robin->collect().last<int>(Msg::OnFriendMail)));
    EXPECT_EQ(robin->player().items[RADISH], 13);

    // Four slots, the last one empty. The two pumpkins are not neighbours in the list but are
    // still shown as one entry, so the parcel has two pictures and no third.
    does(*robin, Msg::SendMail, me, PUMPKIN, RADISH, PUMPKIN, 0);
    // The letter hangs in the town, so the friends window has to go before it can be tapped.
    press("button_close");
    tapMailTip();
    EXPECT_EQ(textOf("text_friendname"), "Robin Hale");
    // The parcel says how many of each it holds.
    EXPECT_EQ(textOf("img_1/text_name"), rewardText(PUMPKIN, 2));
    EXPECT_EQ(textOf("img_2/text_name"), rewardText(RADISH, 1));
    EXPECT_FALSE(isShown("img_3"));
    press("btn_ok");
    // 3 + 2 pumpkins make 5, and the 11 radishes left after the gift are 12 again.
    EXPECT_EQ(data().getItemCount(PUMPKIN), 5);
    EXPECT_EQ(data().getItemCount(RADISH), 12);
    EXPECT_FALSE(isShown("envelope"));

    press("p_chatmsg");
    // Deleting asks first. Closing the question keeps the friend; only its OK removes the
    // friendship, and then on both sides.
    press(row + "/btn_del");
    press("button_close");
    EXPECT_TRUE(data().getFriendData(robin->id()));
    press(row + "/btn_del");
    press("btn_ok");
    EXPECT_FALSE(isShown(row));
    EXPECT_FALSE(isShown("btn_input"));
    EXPECT_THAT(robin->player().social.friends, IsEmpty());
    expectModelMatchesServer();
}

TEST_F(FriendsTest, RequestsAreAnsweredOneByOneAndTheirChannelLeavesWithTheLast) {
    const auto sam = addPlayer("Sam Brook");
    does(*robin, Msg::FriendAdd, me);
    // Robin's request is now one that the server gives at log-in and not one that arrives during
    // play, and it must still put the mark on the button.
    reenterTown();
    EXPECT_TRUE(isShown("btn_friends/img_news"));
    press("btn_friends");
    press("lv_friends/#0");
    does(*sam, Msg::FriendAdd, me);
    // A request that arrives while the list is open goes to the top, so #0 is now Sam and Robin
    // has moved down.
    EXPECT_EQ(textOf("lv_msg/#0/txt_title"), "Sam Brook");

    press("lv_msg/#0/btn_newfriendno");
    // With Sam refused, Robin has moved up to #0, so the same path now accepts Robin.
    press("lv_msg/#0/btn_newfriendyes");
    EXPECT_THAT(player().social.friends, ElementsAre(robin->id()));
    // The requests had the first row. With none left that row is gone, and the contact channel has
    // taken its place.
    EXPECT_EQ(widget("lv_friends/#0")->name(), "npc_-1");
    EXPECT_TRUE(isShown(channel(robin->id())));
    EXPECT_FALSE(isShown("btn_friends/img_news"));
}

TEST_F(FriendsTest, EachLineGoesToItsOwnChannel) {
    does(*robin, Msg::PrivateChat, 0, "Anyone?");
    press("btn_friends");
    press(channel(0));
    // The world channel is no friend and cannot be deleted.
    EXPECT_FALSE(isShown(channel(0) + "/btn_del"));
    write("");
    write("qzqzqz_rev");
    EXPECT_THAT(pane(), ElementsAre("Robin Hale: Anyone?", "Me: qzqzqz_rev"));
    press("lv_msg/#0/btn_add");
    press("btn_yes");
    EXPECT_THAT(robin->player().social.requests, ElementsAre(me));
    EXPECT_FALSE(isShown("lv_msg/#0/btn_add")) << "the request has gone";
    does(*robin, Msg::PrivateChat, 0, "Thanks!");
    // ASSERT, because the next line looks up the third row and needs it to exist.
    ASSERT_EQ(pane().size(), 3u);
    EXPECT_FALSE(widget("lv_msg/#2/btn_add")->isVisible()) << "nor on a later line";

    press("npc_-1");
    // Sent while the contact channel is open: a world line must not be drawn into its pane.
    does(*robin, Msg::PrivateChat, 0, "Not for this channel");
    write("qzqzqz_rev");
    EXPECT_THAT(pane(), ElementsAre(testing::_, testing::_, testing::EndsWith("2021080101  10"), "Me: qzqzqz_rev",
                                    testing::EndsWith(text("S_CONTACT_US_AUTOREPLY"))));
    press("npc_-1");
    // The pane had five rows; opening the channel afresh leaves two, so what the exchange added is
    // not kept.
    EXPECT_EQ(pane().size(), 2u);
}

TEST_F(FriendsTest, WorldChatSaysAtWhichLevelItOpensBeforeAnythingIsTyped) {
    // One level short of the minimum. Only the client's model is changed, as that is what the
    // window consults.
    data().m_stdData.m_level = GameCfg::worldchatminlevel - 1;
    press("btn_friends");
    press(channel(0));
    EXPECT_EQ(textOf("btn_input"), LStrings::format("S_FRIENDS_WRITE_AT", GameCfg::worldchatminlevel));
    EXPECT_EQ(textOf("txt_empty"), LStrings::format("S_FRIENDS_WORLD_OPENS", GameCfg::worldchatminlevel));
    EXPECT_FALSE(widget<Widget>("btn_input")->isEnabled());
    press("npc_-1");
    EXPECT_EQ(textOf("btn_input"), text("S_FRIENDS_WRITE"));  // the other channels are open
    EXPECT_TRUE(widget<Widget>("btn_input")->isEnabled());

    press(channel(0));
    data().m_stdData.m_level = GameCfg::worldchatminlevel;
    // The window stays open throughout: the event alone has to unlock the field, without the
    // channel being chosen again.
    hx::raise(nullptr, EVT_LEVEL_CHANGED, GameCfg::worldchatminlevel);
    EXPECT_EQ(textOf("btn_input"), text("S_FRIENDS_WRITE"));
    EXPECT_TRUE(widget<Widget>("btn_input")->isEnabled());
}

TEST_F(FriendsTest, BothChannelsShowTheirLinesInOrderAfterTheServerRestarts) {
    befriend(*robin);
    press("btn_friends");
    press(channel(robin->id()));
    does(*robin, Msg::PrivateChat, me, "Morning!");
    write("Good morning");
    // World and private lines are mixed on purpose: if the stored lines were not kept apart by
    // channel, the order or the contents of a pane would come out wrong after the restart.
    does(*robin, Msg::PrivateChat, 0, "Anyone near the river?");
    does(*robin, Msg::PrivateChat, me, "Any radishes?");
    press(channel(0));
    write("Me, by the mill");

    // Copied first, because robin is released on the next line and the row's name still needs the
    // id.
    const int robinsId = robin->id();
    robin.reset();
    endSession();
    server.restart();
    reenterTown();
    press("btn_friends");
    press(channel(robinsId));
    EXPECT_THAT(pane(), ElementsAre("Robin Hale: Morning!", "Me: Good morning", "Robin Hale: Any radishes?"));
    press(channel(0));
    EXPECT_THAT(pane(), ElementsAre("Robin Hale: Anyone near the river?", "Me: Me, by the mill"));
    saveScreen("friends_after_restart");
}

// The server gives the kept lines again after each log-in: those that were read stay read.
TEST_F(FriendsTest, ReadLinesStayReadAfterARestartAndALineWrittenMeanwhileIsNew) {
    befriend(*robin);
    does(*robin, Msg::PrivateChat, me, "Morning!");
    EXPECT_TRUE(isShown("btn_friends/img_news"));
    press("btn_friends");
    press(channel(robin->id()));
    // The line comes again from the server here, so the missing mark shows that reading it was
    // remembered.
    reenterTown();
    EXPECT_FALSE(isShown("btn_friends/img_news")) << "nothing new";

    endSession();
    // ask() and not does(), as the player is away and has no client to settle.
    robin->ask(Msg::PrivateChat, me, "Any radishes?");
    reenterTown();
    EXPECT_TRUE(isShown("btn_friends/img_news"));
    press("btn_friends");
    press(channel(robin->id()));
    // Read a second time and checked again: what counts as read has to move on with the newer
    // line.
    reenterTown();
    EXPECT_FALSE(isShown("btn_friends/img_news"));
}

// The town's chat line shows each line once: the kept lines that the server gives again at the next sitting are not
// shown there again, read or not (an unread one keeps its mark); a line written meanwhile is.
TEST_F(FriendsTest, TheChatLineShowsALineOnceAcrossSittings) {
    befriend(*robin);
    does(*robin, Msg::PrivateChat, me, "Morning!");
    does(*robin, Msg::PrivateChat, me, "Any radishes?");
    does(*robin, Msg::PrivateChat, 0, "Anyone near the river?");
    // Three lines came in, and the latest is the one that shows, with its channel and sender above
    // the text.
    EXPECT_EQ(textOf("txt_chatmsg"), "[World] Robin Hale:\nAnyone near the river?");
    play(1);
    // Twice, because a line held back at the first sitting could still come out at the next.
    for (int sitting = 0; sitting < 2; ++sitting) {
        endSession();
        reenterTown();
        EXPECT_FALSE(isShown("txt_chatmsg")) << "at sitting " << sitting;
        EXPECT_TRUE(isShown("btn_friends/img_news")) << "unread, and marked";
    }

    endSession();
    robin->ask(Msg::PrivateChat, me, "The mill is on fire!");
    reenterTown();
    EXPECT_EQ(textOf("txt_chatmsg"), "[Private] Robin Hale:\nThe mill is on fire!");
    play(1);
    endSession();
    reenterTown();
    EXPECT_FALSE(isShown("txt_chatmsg"));
}

TEST_F(FriendsTest, ALineForAFriendWhoLeavesMeanwhileDoesNotReachTheWorld) {
    befriend(*robin);
    press("btn_friends");
    press(channel(robin->id()));
    press("btn_input");
    typeInto("text_input", "Between you and me");
    // The friendship ends between typing and sending, while the input box is still open. Id 0
    // addresses the world, so a target that fell back to zero would publish the private words; the
    // line has to be dropped instead.
    does(*robin, Msg::FriendDel, me);
    press("btn_send");
    EXPECT_THAT(data().m_chatMsgs, IsEmpty());
    for (const char* control : {"btn_input", "btn_sendgift", "btn_visit"}) EXPECT_FALSE(isShown(control));
}

TEST_F(FriendsTest, DraggingTheChannelsLeavesTheOpenOneChosen) {
    // World, contact and eight neighbours make a list long enough to drag.
    for (int id = NEIGHBOUR; id < NEIGHBOUR + 8; ++id) link().reqFriendAdd(id);
    skip(NEIGHBOURS_ANSWER);
    press("btn_friends");
    press(channel(0));
    const Vec2 from = centerOf(channel(NEIGHBOUR + 1));
    // The drag begins on a row other than the open one. If its release counted as a tap, that row
    // would become the chosen one.
    drag(from, from + Vec2(0, 80));
    EXPECT_EQ(widget<ListView>("lv_friends")->selectedRow(), widget(channel(0)));
}

TEST_F(FriendsTest, ASearchIsSentOnceAndSaysWhenItFindsNobody) {
    press("btn_friends");
    sounds.clear();
    tap("btn_findfriend");
    tap("btn_findfriend");
    // The second tap falls into a search that is already running and is ignored, so only one click
    // is heard.
    EXPECT_EQ(sounds.size(), 1u);
    press("button_close");
    // Longer than a search takes: closing the window has ended it, so Robin is not found after
    // all.
    play(3.2f);
    EXPECT_NE(data().m_foundFriendId, robin->id());

    press("btn_friends");
    takeToasts();
    // Both replies name the player themselves. Neither code may open the dialog, and each gives
    // the same toast.
    for (const int code : {-1, 0}) {
        serverDoes(
            [&](server::Request& request) { request.reply(Msg::OnFindFriend, code, me, request.player().name); });
        EXPECT_THAT(takeToasts(), ElementsAre(text("S_FINDFRIENDFAIL")));
        EXPECT_FALSE(topDialog<NewFriendDialog>());
    }
}

TEST_F(FriendsTest, ANeighbourReturnsAGiftAndCanBeVisited) {
    link().reqFriendAdd(NEIGHBOUR);
    skip(NEIGHBOURS_ANSWER);
    press("btn_friends");
    press(channel(NEIGHBOUR));
    press("btn_sendgift");
    press("lv_item/@2001");
    // Tapping the slot takes the picked radish out again, so OK has nothing to send and says so.
    press("img_0");
    takeToasts();
    press("btn_ok");
    EXPECT_THAT(takeToasts(), ElementsAre(text("S_SENDMAIL_FAIL_0")));
    press("lv_item/@2001");
    // The gift holds one pick, and the axe replaces the radish. Only the axe goes, 1 to 0, while
    // all 12 radishes stay; the one mail is the neighbour's gift in return.
    press("lv_item/@3302");
    press("btn_ok");
    EXPECT_EQ(data().getItemCount(AXE), 0);
    EXPECT_EQ(data().getItemCount(RADISH), 12);
    EXPECT_EQ(data().m_mails.size(), 1u);

    constexpr int GONE = 77;
    // Put into the client's list only. The visit has to fail with a toast and leave the window
    // usable for the visit that follows.
    data().onFriendChange(0, GONE, "Gone", 0);
    press(channel(GONE));
    takeToasts();
    press("btn_visit");
    EXPECT_THAT(takeToasts(), ElementsAre(text("S_VISITTOWN_FAIL_2")));
    press(channel(NEIGHBOUR));
    press("btn_visit");
    EXPECT_TRUE(dynamic_cast<GameUILayer_Visit*>(hud()));
    EXPECT_EQ(data().m_visitTown.m_townId, NEIGHBOUR);
}

TEST_F(FriendsTest, TheBefriendButtonGoesOnceTheRequestIsSent) {
    data().visitTown(robin->id(), VISIT_MODE_NORMAL);
    settle();
    ASSERT_TRUE(dynamic_cast<GameUILayer_Visit*>(hud()));
    press("btn_friend");
    // Escape leaves the dialog without sending, so the button must still be offered.
    input().escapeKey();
    settle();
    EXPECT_TRUE(isShown("btn_friend")) << "nothing was sent";
    press("btn_friend");
    press("btn_yes");
    EXPECT_EQ((robin->collect().last<int, int>(Msg::OnFriendRequest)), std::tuple(0, me));
    EXPECT_FALSE(isShown("btn_friend"));

    // Asked again from elsewhere, the dialog says that the request has gone, and sends nothing.
    showNew<NewFriendDialog>(hud(), robin->id(), "Robin Hale");
    settle();
    EXPECT_FALSE(isShown("btn_yes"));
    EXPECT_EQ(textOf("text_sent"), text("S_NEWFRIEND_SENT"));
}

TEST_F(FriendsTest, HostileNamesAndLinesStayInsideTheirRows) {
    // Each strains something else: sheer width, printf directives, a text key with many line
    // breaks, and bytes that are not valid UTF-8.
    const std::string hostile[] = {std::string(3000, 'W'), "%s%n%1000000d",
                                   "S_BTN_OK\n\n\r\ttwo" + std::string(200, '\n') + "end",
                                   "\xff\xfe\xc3(\xe2\x82 \xed\xa0\x80\xf0"};
    // Measures the drawn letters in world space and not the label's own box, which could fit while
    // its text spills out. A label that draws nothing fails as well, so dropping the text is no
    // way to pass.
    const auto expectInside = [&](const Target& label, const Target& holder) {
        Text* shown = widget<Text>(label);
        const Rect letters = shown->toWorldTransform().bounds(shown->textRect()), box = widget(holder)->worldBounds();
        constexpr float SLACK = 2;
        EXPECT_TRUE(!letters.isEmpty() && letters.left() > box.left() - SLACK &&
                    letters.right() < box.right() + SLACK && letters.bottom() > box.bottom() - SLACK &&
                    letters.top() < box.top() + SLACK)
            << label.path << " with " << shown->text().substr(0, 12);
    };
    std::vector<std::unique_ptr<test::RawClient>> trolls;
    for (const std::string& bytes : hostile) {
        // The reference stays good while the vector grows, because the client itself is on the
        // heap.
        test::RawClient& troll = *trolls.emplace_back(addOtherPlayer([&](server::Player& other) {
            other.name = bytes;
            other.heart = 99999;
        }));
        does(troll, Msg::FriendAdd, me);
        // Our server passes on no such line, but another might.
        serverDoes([&](server::Request& request) { request.reply(Msg::OnWorldChat, troll.id(), bytes, bytes); });
        play(0.4f);
        expectInside("txt_chatmsg", "p_chatmsg");

        auto* ticker = make<AlertBar>();
        ticker->pushMsg(bytes);
        // The ticker runs along one line, so even the text with 200 line breaks must be flattened
        // to one.
        EXPECT_EQ(dynamic_cast<Text&>(*ticker->children().front()).lines().size(), 1u);
    }

    press("btn_top100");
    for (Node* row : widget<ScrollView>("sv_ranking")->content()->children()) expectInside({row, "text_name"}, row);
    // The directives appear letter for letter, so the name was not used as a format string.
    EXPECT_THAT(shownTexts(), Contains(hostile[1]));
    press("button_close");

    press("btn_friends");
    press(channel(0));
    // One line from each of the four; ASSERT, because the next check indexes the second.
    ASSERT_EQ(pane().size(), std::size(hostile));
    EXPECT_EQ(pane()[1], hostile[1] + ": " + hostile[1]);
    for (Widget* row : widget<ListView>("lv_msg")->rows()) {
        expectInside({row, "txt_msg"}, {row, "panel_bg"});
        expectInside({row, "text_chrname"}, row);
        // One sender's line must not be tall enough to fill the whole list.
        EXPECT_LT(row->size().height, widget("lv_msg")->size().height);
    }
    press("lv_friends/#0");
    for (const auto& troll : trolls) {
        const std::string request = "lv_msg/" + std::to_string(troll->id());
        expectInside(request + "/txt_title", request);
        // Accepting turns the request into a channel of the same id, and the name then has to fit
        // that row too.
        press(request + "/btn_newfriendyes");
        expectInside(channel(troll->id()) + "/txt_title", channel(troll->id()));
    }
    press(channel(0));
    play(0.6f);
    savePicture("english/friends_hostile");

    for (const auto& troll : trolls) {
        const std::string name = troll->player().name;
        // Checks a dialog that is already open and then closes it, so the next one is not opened
        // over it.
        const auto expectNamed = [&](Dialog* dialog, const char* label, const char* frame) {
            settle();
            EXPECT_EQ(textOf({dialog, label}), name);
            expectInside({dialog, label}, {dialog, frame});
            EXPECT_LT(widget({dialog, label})->size().height, 60);  // one line, clear of its neighbours
            dialog->close();
            settle();
        };
        expectNamed(DialogMail::showShared(hud(), troll->id(), name), "text_name", "Panel_body");
        expectNamed(showNew<NewFriendDialog>(hud(), troll->id(), name), "text_name", "Panel_body");
        // The letter takes the sender's name from the opened mail in the model, so it is set
        // before the dialog is shown.
        data().m_openedMail.fromName = name;
        expectNamed(OpenMailDialog::showShared(hud(), 0), "text_friendname", "Panel_body");
    }
}

IN_EVERY_LANGUAGE(FriendsScreens, FriendsTest);

TEST_P(FriendsScreens, AreSaved) {
    const auto sam = addPlayer("Sam Brook"), mei = addPlayer("林小梅"), ivy = addPlayer("Ivy Marlow");
    befriend(*robin);
    link().reqFriendAdd(NEIGHBOUR);
    // This friend exists only in the client's list and gives the picture one more row.
    data().onFriendChange(0, 200000, "Ash Carter", 0);
    does(*sam, Msg::FriendAdd, me);
    does(*ivy, Msg::FriendAdd, me);
    press("btn_friends");
    saveScreen("friends");
    press("lv_friends/#0");
    saveScreen("friends_requests");

    const auto saveChannel = [&](const std::string& name) {
        play(0.6f);
        saveScreen(name);
    };
    press("npc_-1");
    saveChannel("friends_contact");
    press(channel(0));
    does(*sam, Msg::PrivateChat, 0,
         "Has anyone cleared the old mill yet? My squad came home in tatters twice, and I am out of medkits.");
    does(*mei, Msg::PrivateChat, 0, "带上医生就好打多了！");
    write("I can spare two. Add me!");
    saveChannel("friends_world");
    press(channel(robin->id()));
    does(*robin, Msg::PrivateChat, me, "Your pumpkins look wonderful this year.");
    write("Thank you! I will send you one.");
    saveChannel("friends_private");

    press("btn_sendgift");
    press("lv_item/@2008");
    saveScreen("gift");
    resizeWindow(1260, 540);
    saveScreen("gift_wide");
    resizeWindow(1024, 768);
    saveScreen("gift_narrow");

    // Restores the size used before the wide and narrow pictures, so the remaining ones are not
    // taken in the narrow window.
    resizeWindow(1136, 640);
    press("button_close");
    // Done last, since it locks the world channel that was written to above.
    data().m_stdData.m_level = GameCfg::worldchatminlevel - 1;
    press(channel(0));
    saveChannel("friends_world_before_its_level");
}

// The gift stands in the middle of the window under its banner, as every dialog does, clear of the window's edges; it
// says that one of the pick goes, how many are held, and what the open task would then lack.
TEST_P(FriendsScreens, AGiftSaysWhatGoesAndWhatTheTaskNeeds) {
    befriend(*robin);
    press("btn_friends");
    press(channel(robin->id()));
    press("btn_sendgift");
    settle();
    const Rect view = stage().visibleRect(), frame = widget("Panel_body")->worldBounds();
    EXPECT_NEAR(frame.center().x, view.center().x, 1);
    EXPECT_NEAR(frame.center().y, view.center().y, 1);
    // Two opposite corners inside the view, shrunk by 8 on each side, prove that the whole frame
    // is inside.
    EXPECT_TRUE(view.grown(-8).contains(frame.origin) && view.grown(-8).contains(Vec2(frame.right(), frame.top())));
    ASSERT_TRUE(isShown("title_banner"));
    EXPECT_TRUE(view.contains(widget("title_banner")->worldBounds().center()));
    saveScreen("gift_centred");
    EXPECT_EQ(textOf("textdialogtitle"), text("S_GIFT_TITLE"));
    EXPECT_EQ(textOf("btn_ok"), text("S_GIFT_SEND"));

    // Task 12 asks for 2 stews, of which 2 are held; task 14 for 8 pumpkins, of which 3 are held. 12 radishes are
    // more than either asks for.
    for (const auto& [task, needed, item, held] : {std::tuple{12, 2, STEW, 2}, std::tuple{14, 8, PUMPKIN, 3}}) {
        // Set on the server, so the task reaches the client as it would in play; the ASSERT makes
        // sure that it has arrived.
        serverDoes([task](server::Request& request) { server::setParam(request, server::Param::Task, task); });
        ASSERT_EQ(data().m_taskId, task);
        // The dialog is closed and opened again so that its rows are built for the new task.
        press("button_close");
        press("btn_sendgift");
        const std::string row = "lv_item/@" + std::to_string(item);
        EXPECT_EQ(textOf(row + "/text_title"), format("%s x%d", text(data().getItem(item)->name), held));
        EXPECT_TRUE(isShown(row + "/img_task")) << task;
        EXPECT_FALSE(isShown("lv_item/@2001/img_task")) << task;
        press(row);
        EXPECT_EQ(textOf("text_itemheld"), LStrings::format("S_GIFT_HELD", held));
        // Giving one away would leave too few in both rounds: 1 stew of the 2 needed, or 2
        // pumpkins of the 8.
        EXPECT_EQ(textOf("text_tasknote"), LStrings::format("S_GIFT_TASK_NEEDS", needed));
        press("lv_item/@2001");
        EXPECT_EQ(textOf("text_itemheld"), LStrings::format("S_GIFT_HELD", 12));
        // The note belongs to the picked item: choosing radishes, which the task does not need,
        // has to clear it.
        EXPECT_EQ(textOf("text_tasknote"), "");
    }

    press("lv_item/@" + std::to_string(PUMPKIN));
    saveScreen("gift_send");
    resizeWindow(1260, 540);
    saveScreen("gift_send_wide");
    resizeWindow(1136, 640);
    press("btn_ok");
    EXPECT_THAT(takeToasts(), Contains(text("S_SENDMAIL_OK")));
    // The sender's 3 become 2 at once; Robin's 3 become 4 only after the mail is opened below.
    EXPECT_EQ(data().getItemCount(PUMPKIN), 2);
    EXPECT_EQ(robin->player().items[PUMPKIN], 3) << "the gift waits in the mail until it is opened";
    does(*robin, Msg::OpenMail, std::get<0>(robin->collect().last<int>(Msg::OnFriendMail)));
    EXPECT_EQ(robin->player().items[PUMPKIN], 4);
}

TEST_P(FriendsScreens, ARequestThatHasGone) {
    // The request goes out without any dialog, so the one shown next opens already in its sent
    // state.
    data().askToBeFriends(robin->id());
    showNew<NewFriendDialog>(hud(), robin->id(), "Robin Hale");
    saveScreen("friend_request_sent");
}

}  // namespace
