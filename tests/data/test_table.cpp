/*
 * Exercises the Table cursor and storage layer against a Database in a temporary directory. It
 * covers cursor moves at the edges of a filtered view, key violations as their own error type,
 * where a posted record lands, field conversion and computed angle fields. It also covers the
 * aggregate helpers, locate, and a header table linked to the current point. Persistence is tested
 * through Transaction, reopening and a killed process. Each test sets a filter first, and the view
 * and every count follow that filter.
 */
#include "common/Errors.h"
#include "data/Database.h"
#include "data/Schema.h"
#include "data/Table.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace zorel;
using namespace zorel::data;

namespace {

// Appends and posts one point. A zero rast leaves Rast unset, so that field stays null rather than
// holding 0.
void addPoint(Table& t, int nd, int nh, int name, const char* kind, double rast = 0) {
    t.append();
    t.setField("Nd", nd);
    t.setField("Nh", nh);
    t.setField("Name", name);
    t.setField("T", kind);
    if (rast != 0) t.setField("Rast", rast);
    t.post();
}

// Members are built in the order directory, database, table and destroyed in reverse, so the table
// is gone before the database and the directory.
struct TableTest : ::testing::Test {
    TempDir dir;
    std::unique_ptr<Database> db = std::make_unique<Database>(dir.path);
    std::unique_ptr<Table> t = db->openTable(pointTableDef());
};

TEST_F(TableTest, CursorEdgesOnEmptyOneAndManyRecords) {
    // No record has ND 1 yet, so the view is empty: next and prior do nothing, recNo is -1, and
    // fields read as null and 0.
    t->setFilter("ND='1'");
    EXPECT_TRUE(t->isEmpty());
    EXPECT_TRUE(t->eof());
    EXPECT_TRUE(t->bof());
    t->next();
    t->prior();
    EXPECT_EQ(t->recNo(), -1);
    EXPECT_TRUE(t->isNull("Name"));
    EXPECT_EQ(t->asInt("Name"), 0);

    addPoint(*t, 1, 1, 1, "t");
    t->first();
    EXPECT_FALSE(t->eof());
    t->next(); // advancing from the last stays on it
    EXPECT_TRUE(t->eof());
    EXPECT_EQ(t->asInt("Name"), 1);

    addPoint(*t, 1, 1, 2, "t");
    addPoint(*t, 1, 1, 3, "t");
    t->first();
    t->next();
    t->next();
    EXPECT_FALSE(t->eof());
    EXPECT_EQ(t->asInt("Name"), 3);
    // eof turns true only on a next attempted from the last record, and the cursor stays there;
    // likewise prior on the first record sets bof and stays on Name 1.
    t->next();
    EXPECT_TRUE(t->eof());
    EXPECT_EQ(t->asInt("Name"), 3);
    t->prior();
    EXPECT_EQ(t->asInt("Name"), 2);
    t->first();
    t->prior();
    EXPECT_TRUE(t->bof());
    EXPECT_EQ(t->asInt("Name"), 1);
}

TEST_F(TableTest, KeyViolationIsItsOwnErrorAndKeepsTheRecordInEditing) {
    // The key takes Nd, Nh, Name and T together, so the third record with Name 2 collides with the
    // second.
    t->setFilter("ND='1' and NH='1' and T='t'");
    addPoint(*t, 1, 1, 1, "t");
    addPoint(*t, 1, 1, 2, "t");
    t->append();
    t->setField("Nd", 1);
    t->setField("Nh", 1);
    t->setField("Name", 2);
    t->setField("T", "t");
    try {
        t->post();
        FAIL() << "no key violation";
    } catch (const KeyViolationError&) {
    }
    // After the failed post the record is still being inserted, so changing Name and posting again
    // succeeds.
    EXPECT_EQ(t->state(), Table::State::Insert);
    t->setField("Name", 3);
    t->post();
    EXPECT_EQ(t->recordCount(), 3);

    // An empty T is part of the key too: two hanging points 5 collide.
    t->setFilter("");
    addPoint(*t, 1, 1, 5, "");
    EXPECT_THROW(addPoint(*t, 1, 1, 5, ""), KeyViolationError);
    t->cancel();
    // The same number as a traverse point and a hanging point is allowed.
    addPoint(*t, 1, 1, 5, "t");

    // Other storage errors are not key violations.
    EXPECT_THROW(t->setField("Name", 40000), ZorelError);
    // Name 40000 is refused by setField itself, before any post, with a ZorelError that is not a
    // KeyViolationError.
    try {
        t->setField("Name", 40000);
    } catch (const KeyViolationError&) {
        FAIL() << "a range error must not look like a key violation";
    } catch (const ZorelError&) {
    }
    // Reference names are unique on their own, and the header key is Nd with Nh, so a second
    // header for 1, 1 is refused.
    auto refs = db->openTable(referenceTableDef());
    refs->setFilter("");
    refs->append();
    refs->setField("Name", "Rp1");
    refs->post();
    refs->append();
    refs->setField("Name", "Rp1");
    EXPECT_THROW(refs->post(), KeyViolationError);
    refs->cancel();
    auto hdr = db->openTable(headerTableDef());
    hdr->setFilter("");
    for (int i = 0; i < 2; ++i) {
        hdr->append();
        hdr->setField("Nd", 1);
        hdr->setField("Nh", 1);
        if (i == 1) {
            EXPECT_THROW(hdr->post(), KeyViolationError);
            hdr->cancel();
        } else {
            hdr->post();
        }
    }
}

TEST_F(TableTest, PostedRecordFollowsKeyOrderOrLeavesTheView) {
    t->setFilter("ND='1' and NH='1' and T='t'");
    for (int n : {1, 2, 3}) addPoint(*t, 1, 1, n, "t");
    t->first();
    t->setField("Name", 7); // renumber 1 -> 7: moves to the end, cursor follows
    t->post();
    // recNo counts from 0 in key order, so 7 placed after 2 and 3 is recNo 2.
    EXPECT_EQ(t->recNo(), 2);
    EXPECT_EQ(t->asInt("Name"), 7);
    t->first();
    EXPECT_EQ(t->asInt("Name"), 2);
    t->setField("T", ""); // no longer a traverse point: leaves the view
    t->post();
    // The record has left the view, so the count drops to 2 and the cursor lands on the next
    // record, Name 3.
    EXPECT_EQ(t->recordCount(), 2);
    EXPECT_EQ(t->asInt("Name"), 3);
    // Moving the cursor posts an edit.
    t->setField("Rast", 12.5);
    t->next();
    // Refiltering to Name 3 reads the stored value, which shows that next posted the pending Rast.
    t->setFilter("ND='1' and Name='3'");
    EXPECT_DOUBLE_EQ(t->asDouble("Rast"), 12.5);
    // recordCount does not count an unposted append.
    t->setFilter("ND='1' and NH='1' and T='t'");
    t->append();
    EXPECT_EQ(t->recordCount(), 2);
    t->cancel();
}

TEST_F(TableTest, FieldsRoundCutAndStoreEmptyAsNull) {
    t->setFilter("");
    t->append();
    t->setField("Nd", 1);
    t->setField("Nh", 1);
    t->setField("Name", 1);
    t->setField("T", "tx"); // cut to its width of one character
    // X and Y keep four decimals: 1.23456 rounds up to 1.2346 and 1.23454 rounds down to 1.2345.
    t->setField("X", 1.23456);
    t->setField("Y", 1.23454);
    // A comma is taken as the decimal separator, and an empty string is stored as null.
    t->setField("Rast", "12,5");
    t->setField("Cont", "");
    t->post();
    EXPECT_EQ(t->asString("T"), "t");
    EXPECT_DOUBLE_EQ(t->asDouble("X"), 1.2346);
    EXPECT_DOUBLE_EQ(t->asDouble("Y"), 1.2345);
    EXPECT_DOUBLE_EQ(t->asDouble("Rast"), 12.5);
    EXPECT_TRUE(t->isNull("Cont"));
    // A malformed number and an unknown field name both throw ZorelError.
    EXPECT_THROW(t->setField("Rast", "12.5.1"), ZorelError);
    EXPECT_THROW(t->setField("Nosuch", 1), ZorelError);
}

TEST_F(TableTest, CalculatedFields) {
    // angl is gr * 3600 + mn * 60 + sek with no carry, so 10, 75, 0 gives 36000 + 4500 = 40500. a1
    // prints the three inputs as they are. da1 shows the Dangl seconds as degrees and minutes:
    // -3600 wraps to 359°0', and 3599.9 shows 0°60' because the minutes round up without carrying
    // into degrees.
    struct Case {
        int gr, mn, sek;
        double dangl;
        long angl;
        const char* a1;
        const char* da1;
    } cases[] = {
        {0, 0, 5, 0, 5, "0°0'5", "0°0'"},
        {121, 5, 7, -3600, 121 * 3600 + 307, "121°5'7", "359°0'"},
        {10, 75, 0, 3599.9, 40500, "10°75'0", "0°60'"},
        {359, 59, 59, 45 * 3600 + 30 * 60, 1295999, "359°59'59", "45°30'"},
    };
    t->setFilter("");
    int name = 1;
    for (const auto& c : cases) {
        t->append();
        t->setField("Nd", 1);
        t->setField("Nh", 1);
        t->setField("Name", name++);
        t->setField("Gr", c.gr);
        t->setField("Mn", c.mn);
        t->setField("Sek", c.sek);
        t->setField("Dangl", c.dangl);
        t->post();
        EXPECT_EQ(t->asInt("angl"), c.angl);
        EXPECT_EQ(t->asString("a1"), c.a1);
        EXPECT_EQ(t->asString("da1"), c.da1);
    }
}

TEST_F(TableTest, AggregatesWalkTheViewAndEndOnTheLastRecord) {
    t->setFilter("ND='1' and NH='1' and T='t'");
    // Over an empty view the sum is 0.
    EXPECT_EQ(sumDB(*t, "Rast"), 0.0);
    const double lengths[] = {10.5, 0, 3.25, 7};
    int n = 1;
    // Through addPoint the 0 length leaves Rast null for Name 2. The sum is 10.5 + 3.25 + 7 =
    // 20.75, and the minimum reads that null as 0.
    for (double r : lengths) addPoint(*t, 1, 1, n++, "t", r);
    EXPECT_DOUBLE_EQ(sumDB(*t, "Rast"), 20.75);
    // Each aggregate walks the whole view and leaves the cursor on the last record, Name 4, which
    // is recNo 3.
    EXPECT_EQ(t->asInt("Name"), 4);
    EXPECT_DOUBLE_EQ(minDB(*t, "Rast"), 0);
    EXPECT_EQ(t->asInt("Name"), 4);
    EXPECT_DOUBLE_EQ(maxDB(*t, "Rast"), 10.5);
    EXPECT_EQ(t->recNo(), 3);
    t->setFilter("ND='1' and Name='2'");
    // A one-record view holding only the null Rast also gives a minimum of 0.
    EXPECT_DOUBLE_EQ(minDB(*t, "Rast"), 0);
}

TEST_F(TableTest, LocateExactAndIgnoringCase) {
    auto refs = db->openTable(referenceTableDef());
    refs->setFilter("");
    for (const char* n : {"Рп12", "рп7", "Gr3"}) {
        refs->append();
        refs->setField("Name", n);
        refs->post();
    }
    // The third argument makes the match ignore case, here on Cyrillic letters. The exact search
    // for РП12 below fails against the stored Рп12, and the cursor stays where it was.
    EXPECT_TRUE(refs->locate("Name", Value("РП7"), true));
    EXPECT_EQ(refs->asString("Name"), "рп7");
    EXPECT_FALSE(refs->locate("Name", Value("РП12"))); // exact: stays where it was
    EXPECT_EQ(refs->asString("Name"), "рп7");
    // The prefix 'g' matches Gr3 regardless of case.
    EXPECT_TRUE(refs->locatePrefix("Name", "g"));
    EXPECT_EQ(refs->asString("Name"), "Gr3");
    t->setFilter("");
    addPoint(*t, 1, 1, 3, "t");
    // An integer field can be located by its text, and a non-numeric value simply fails to match.
    EXPECT_TRUE(t->locate("Name", Value("3")));
    EXPECT_FALSE(t->locate("Name", Value("x")));
}

TEST_F(TableTest, HeaderFollowsTheCurrentPoint) {
    auto hdr = db->openTable(headerTableDef());
    // hdr follows t on Nd and Nh, while hw is an unlinked handle used only to write the header
    // rows.
    hdr->setMasterLink(t.get(), {"Nd", "Nh"});
    auto hw = db->openTable(headerTableDef());
    hw->setFilter("");
    for (int nh : {1, 2}) {
        hw->append();
        hw->setField("Nd", 1);
        hw->setField("Nh", nh);
        hw->setField("Ish1", "A" + std::to_string(nh));
        hw->post();
    }
    t->setFilter("");
    EXPECT_TRUE(hdr->isEmpty()); // no points: no header
    addPoint(*t, 1, 1, 1, "t");
    addPoint(*t, 1, 2, 1, "t");
    t->first();
    EXPECT_EQ(hdr->asString("Ish1"), "A1");
    t->next();
    EXPECT_EQ(hdr->recordCount(), 1); // the count follows the master too
    EXPECT_EQ(hdr->asString("Ish1"), "A2");
    t->setFilter("ND='5'");
    EXPECT_TRUE(hdr->isEmpty());
    t->setFilter("");
    t->last();
    hdr->setField("Ish2", "B2"); // edit through the link
    hdr->post();
    t->first();
    // The edit went to the header of 1, 2 only, so the header of 1, 1 still has Ish2 null.
    EXPECT_TRUE(hdr->isNull("Ish2"));
    t->last();
    EXPECT_EQ(hdr->asString("Ish2"), "B2");
}

TEST(Storage, PersistsAcrossCloseAndReopenAndRollsBackWhenAsked) {
    TempDir dir;
    {
        Database db(dir.path);
        auto t = db.openTable(pointTableDef());
        // The Transaction leaves scope without a rollback, and the record is found again after the
        // database is reopened below.
        Transaction tx(db);
        addPoint(*t, 3, 1, 1, "t", 5432.10005);
    }
    {
        Database db(dir.path);
        auto t = db.openTable(pointTableDef());
        {
            Transaction tx(db);
            addPoint(*t, 3, 1, 2, "t");
            tx.rollback();
        }
        // The rolled-back point 2 is absent, leaving one record for ND 3.
        t->setFilter("ND='3'");
        EXPECT_EQ(t->recordCount(), 1);
        // The stored 5432.10005 reads back as 5432.1.
        EXPECT_DOUBLE_EQ(t->asDouble("Rast"), 5432.1);
        {
            // A rolled-back edit is not seen afterwards, not even by counts.
            Transaction tx(db);
            addPoint(*t, 3, 1, 9, "t");
            EXPECT_EQ(t->recordCount(), 2);
            tx.rollback();
        }
        EXPECT_EQ(t->recordCount(), 1);
        // The count still holds after the database is reopened and the table refreshed.
        db.reopen();
        t->refresh();
        EXPECT_EQ(t->recordCount(), 1);
    }
    // Opening the database leaves each of these table files in the directory.
    for (const char* f : {"angle.DB", "angle_2.DB", "kroki.DB", "Sresult.DB", "result.db", "urav.DB"}) {
        EXPECT_TRUE(std::filesystem::exists(dir.path / f)) << f;
    }
}

TEST(Storage, RefusesAFileThatIsNotOursAndLeavesItUntouched) {
    TempDir dir;
    // The length 20 is given explicitly because the text holds a zero byte, which would end a
    // plain C string early.
    const std::string legacy = std::string("\x05\x00legacy table bytes", 20);
    {
        std::ofstream(dir.path / "kroki.DB", std::ios::binary) << legacy;
    }
    try {
        Database db(dir.path);
        FAIL() << "opened a foreign file";
    } catch (const StorageError& e) {
        // The error names the refused file, and the check below shows its bytes were not
        // rewritten.
        EXPECT_NE(std::string(e.what()).find("kroki.DB"), std::string::npos) << e.what();
    }
    std::ifstream in(dir.path / "kroki.DB", std::ios::binary);
    std::string back((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(back, legacy);
}

// A process killed in the middle of a command loses nothing committed before
// it, and the files stay consistent for the next run.
TEST(Storage, CrashInTheMiddleOfACommandLosesNothingCommitted) {
    TempDir dir;
    int pipefd[2];
    ASSERT_EQ(pipe(pipefd), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    // The child commits 50 points, then opens a transaction with db.begin that it never finishes,
    // and signals the parent from inside that transaction at point 2000.
    if (pid == 0) {
        close(pipefd[0]);
        Database db(dir.path);
        auto t = db.openTable(pointTableDef());
        {
            Transaction tx(db);
            for (int i = 1; i <= 50; ++i) addPoint(*t, 1, 1, i, "t", i);
        }
        db.begin();
        for (int i = 51; i <= 5000; ++i) {
            addPoint(*t, 1, 1, i, "t", i);
            if (i == 2000) {
                char c = 'x';
                (void)!write(pipefd[1], &c, 1); // tell the parent: kill me now
                // pause blocks until a signal arrives, here the parent's SIGKILL.
                pause();
            }
        }
        // _exit skips atexit handlers and static destructors, so the forked child does not run the
        // test runner's exit work.
        _exit(0);
    }
    close(pipefd[1]);
    char c;
    // Blocks until the child reaches point 2000, so the kill lands in the middle of the open
    // transaction.
    ASSERT_EQ(read(pipefd[0], &c, 1), 1);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    close(pipefd[0]);

    Database db(dir.path);
    auto t = db.openTable(pointTableDef());
    t->setFilter("ND='1'");
    // Only the 50 committed points remain, and their Rast values 1 to 50 sum to 50 * 51 / 2 =
    // 1275.
    EXPECT_EQ(t->recordCount(), 50);
    EXPECT_DOUBLE_EQ(sumDB(*t, "Rast"), 50 * 51 / 2);
    addPoint(*t, 1, 1, 51, "t"); // still writable and its key intact
    EXPECT_THROW(addPoint(*t, 1, 1, 51, "t"), KeyViolationError);
}

} // namespace
