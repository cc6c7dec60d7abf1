// test_record_folders.cpp -- where assets are read and records kept: beside the program, or an install tree and the player's folder.
#include "harness/harness.h"
#include "platform/platform.h"
#include "record_files.h"
#include "frame/module_resets.h"
#include "frame/run_vars.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

const std::vector<std::string> ASSET_FOLDERS = {"image", "sound", "music", "stage"};

// Where the game tells the platform its data folder lies, from the installed program's folder.
std::string game_data_from_program()
{
    name_the_game();
    return pf_identity().data_from_program;
}

// An install tree in a temporary folder: the program's folder and the data folder the
// build puts beside it, plus a home whose data folder the player's records go to.
struct InstallTree {
    TempDir root;
    std::string program = root.file("prefix/games");
    std::string data = fs::path(program + "/" + game_data_from_program()).lexically_normal().string();
    std::string user = root.file("home/.local/share/poronchika");

    explicit InstallTree(const std::vector<std::string>& asset_folders = ASSET_FOLDERS)
    {
        fs::create_directories(program);
        fs::create_directories(root.file("home"));
        for (const std::string& folder : asset_folders) fs::create_directories(data + "/" + folder);
    }
};

// Every file and folder under dir with its bytes, to see that nothing under it changed.
std::map<std::string, std::string> tree_of(const std::string& dir)
{
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        files[e.path().string()] = e.is_regular_file() ? read_file(e.path().string()) : "<folder>";
    return files;
}

TEST(RecordFolders, AssetsAndRecordsGoWhereTheLayoutSays)
{
    enum Layout { BARE, BESIDE, BESIDE_AND_SHARE, INSTALLED, INSTALLED_WITHOUT_SOUND };
    struct Case { const char* name; Layout layout; bool installed; } cases[] = {
        {"a bare program reads and writes beside itself", BARE, false},
        {"asset folders beside the program", BESIDE, false},
        {"asset folders beside the program win over a data folder", BESIDE_AND_SHARE, false},
        {"an install tree", INSTALLED, true},
        {"an install tree missing one asset folder", INSTALLED_WITHOUT_SOUND, true},
    };
    for (const Case& c : cases) {
        InstallTree tree(c.layout == INSTALLED_WITHOUT_SOUND                  ? std::vector<std::string>{"image", "music", "stage"}
                         : c.layout == INSTALLED || c.layout == BESIDE_AND_SHARE ? ASSET_FOLDERS
                                                                                  : std::vector<std::string>{});
        if (c.layout == BESIDE || c.layout == BESIDE_AND_SHARE) fs::create_directories(tree.program + "/stage");
        start_headless(tree.program);
        hl_set_user_dir(tree.user);

        std::string assets = c.installed ? tree.data + "/" : tree.program + "/";
        std::string records = c.installed ? tree.user + "/" : tree.program + "/";
        EXPECT_EQ(pf_path("stage/No01.csv"), assets + "stage/No01.csv") << c.name;
        EXPECT_EQ(pf_path("sound/pause.wav"), assets + "sound/pause.wav") << c.name;
        for (const Record& r : RECORDS) EXPECT_EQ(pf_record_path(r.file), records + r.file) << c.name;
    }
}

// The platform knows the layout only from the identity the game gives it: another game's
// folder names move its assets, and a platform told of no game keeps everything beside the program.
TEST(RecordFolders, TheLayoutFollowsTheGamesIdentity)
{
    static const char* const OTHER_FOLDERS[] = {"art"};
    PfIdentity other;
    other.app_folder = "other";
    other.data_from_program = "../lib/other";
    other.asset_folders = OTHER_FOLDERS;
    other.asset_folder_count = 1;
    struct Case { const char* name; const PfIdentity* identity; bool art_beside; const char* assets, *records; } cases[] = {
        {"another game's install tree", &other, false, "prefix/lib/other/", "home/other/"},
        {"another game's folder beside the program", &other, true, "prefix/games/", "prefix/games/"},
        {"no game named", nullptr, false, "prefix/games/", "prefix/games/"},
    };
    for (const Case& c : cases) {
        TempDir root;
        fs::create_directories(root.file("prefix/games"));
        fs::create_directories(root.file("prefix/lib/other/art"));
        fs::create_directories(root.file("prefix/share/poronchika/stage")); // this game's, not looked at
        if (c.art_beside) fs::create_directories(root.file("prefix/games/art"));
        start_headless(root.file("prefix/games"));
        pf_set_identity(c.identity ? *c.identity : PfIdentity{});
        hl_set_user_dir(root.file("home/other"));
        EXPECT_EQ(pf_path("art/a.bmp"), root.file(c.assets) + "art/a.bmp") << c.name;
        EXPECT_EQ(pf_record_path("save.dat"), root.file(c.records) + "save.dat") << c.name;
    }
    name_the_game();
}

// In an install tree the records are written into the player's folder, made at the first
// write, with the same bytes as beside the program; the install tree is left as it was.
TEST(RecordFolders, InstalledGameWritesOnlyIntoThePlayersFolder)
{
    InstallTree tree;
    std::ofstream(tree.data + "/stage/No01.csv") << "map";
    auto before = tree_of(tree.root.file("prefix"));
    start_headless(tree.program);
    hl_set_user_dir(tree.user);
    for (const Record& r : RECORDS) {
        r.write(3);
        EXPECT_EQ(read_file(tree.user + "/" + r.file), r.content(3)) << r.file;
    }
    EXPECT_EQ(messages_shown(), "");
    EXPECT_EQ(tree_of(tree.root.file("prefix")), before);
    struct stat st;
    ASSERT_EQ(stat(tree.user.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u) << "the player's folder is private, as SDL makes it";
}

// Records beside an installed program are not the player's: the game reads the player's folder.
TEST(RecordFolders, InstalledGameReadsThePlayersRecords)
{
    InstallTree tree;
    fs::create_directories(tree.user);
    for (const auto& [folder, content] : {std::pair{tree.program, "3,0,0,0,0"}, {tree.user, "2,0,1,1,0"}})
        std::ofstream(folder + "/config.dat") << content;
    std::ofstream(tree.program + "/save.dat") << "17";
    std::ofstream(tree.user + "/save.dat") << "5";
    std::ofstream(tree.program + "/hiscore.dat") << "999";
    std::ofstream(tree.user + "/hiscore.dat") << "1234";

    start_headless(tree.program);
    hl_set_user_dir(tree.user);
    int s[5];
    load_config(&s[0], &s[1], &s[2], &s[3], &s[4]);
    EXPECT_EQ(std::vector<int>(s, s + 5), (std::vector<int>{2, 0, 1, 1, 0}));
    read_save();
    EXPECT_EQ(stage_no, 5);
    read_hiscore();
    EXPECT_EQ(hiscore, 1234);
    EXPECT_EQ(messages_shown(), "");
}

// A player's folder that cannot be had: reading gives the defaults silently, every write
// shows its record's "cannot open" message, nothing crashes and nothing in the way is lost.
TEST(RecordFolders, UnusablePlayersFolderShowsTheRecordMessages)
{
    enum Trouble { NONE_KNOWN, HOME_IS_A_FILE, FOLDER_IS_A_FILE, HOME_READ_ONLY };
    struct Case { const char* name; Trouble trouble; } cases[] = {
        {"no home to be found", NONE_KNOWN},
        {"the home is a file, so the folder cannot be made", HOME_IS_A_FILE},
        {"the player's folder is a file", FOLDER_IS_A_FILE},
        {"a read-only home", HOME_READ_ONLY},
    };
    const std::string in_the_way = "not a folder";
    for (const Case& c : cases) {
        InstallTree tree;
        std::string blocker = c.trouble == HOME_IS_A_FILE ? tree.root.file("home") : tree.user;
        if (c.trouble == HOME_IS_A_FILE || c.trouble == FOLDER_IS_A_FILE) {
            fs::remove_all(tree.root.file("home"));
            if (c.trouble == FOLDER_IS_A_FILE) fs::create_directories(fs::path(tree.user).parent_path());
            std::ofstream(blocker) << in_the_way;
        }
        if (c.trouble == HOME_READ_ONLY) {
            chmod(tree.root.path.c_str(), 0755); // the unprivileged player may reach the game
            chmod(tree.root.file("home").c_str(), 0555);
        }
        auto before = tree_of(tree.root.file("prefix"));

        std::string report = run_in_child([&] {
            if (c.trouble == HOME_READ_ONLY && !become_unprivileged()) return std::string("cannot drop privileges\n");
            start_headless(tree.program);
            hl_set_user_dir(c.trouble == NONE_KNOWN ? "" : tree.user);
            int s[5];
            load_config(&s[0], &s[1], &s[2], &s[3], &s[4]);
            read_save();
            read_hiscore();
            std::string read = std::to_string(s[0]) + "," + std::to_string(s[1]) + "," + std::to_string(s[2]) + "," +
                               std::to_string(s[3]) + "," + std::to_string(s[4]) + " " + std::to_string(stage_no) + " " +
                               std::to_string(hiscore) + "\n";
            if (pf_path("image/icon.bmp") != tree.data + "/image/icon.bmp") read += "not seen as installed\n";
            for (const Record& r : RECORDS) r.write(4);
            return read + messages_shown();
        });
        chmod(tree.root.file("home").c_str(), 0700);

        std::string expected = "1,1,2,2,1 1 0\n";
        for (const Record& r : RECORDS) expected += message_line(r.caption, r.open_failed);
        EXPECT_EQ(report, expected) << c.name;
        if (c.trouble == HOME_IS_A_FILE || c.trouble == FOLDER_IS_A_FILE) {
            EXPECT_EQ(read_file(blocker), in_the_way) << c.name;
        }
        EXPECT_FALSE(fs::exists(tree.user) && fs::is_directory(tree.user)) << c.name;
        EXPECT_EQ(tree_of(tree.root.file("prefix")), before) << c.name;
    }
}

// The game started from an install tree with no sound folder plays on silently, as with
// any missing sound file, and finds its pictures and maps in the data folder.
TEST(RecordFolders, InstallTreeMissingAFolderStillRuns)
{
    InstallTree tree(std::vector<std::string>{});
    fs::create_directories(tree.data);
    for (const std::string& folder : ASSET_FOLDERS)
        if (folder != "sound") fs::create_directory_symlink(std::string(TEST_BINARY_DIR) + "/" + folder, tree.data + "/" + folder);
    enum { FRAMES = 400 };
    int most_images = 0, most_sounds = 0;
    EXPECT_EQ(run_game(tree.program, FRAMES, [&](int) {
                  most_images = std::max(most_images, hl_live_images());
                  most_sounds = std::max(most_sounds, hl_live_sounds());
              }),
              0);
    EXPECT_EQ(hl_frames_presented(), FRAMES);
    EXPECT_EQ(messages_shown(), "");
    EXPECT_GT(most_images, 0) << "pictures come from the data folder";
    EXPECT_EQ(most_sounds, 0);
}

} // namespace
