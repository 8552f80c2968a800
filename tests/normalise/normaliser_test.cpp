// The text stage on its own: what each reading says, how bytes are decoded and
// encoded for the voice, where sentences and pauses fall, and that any bytes
// give pieces that stay within their line.
#include "normalise/normaliser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/tokenizer.h"

namespace {

// The words a line is read as, as the tokenizer then sees them; "|" marks a
// pause and "||" the end of a sentence.
std::string reading(const Normaliser& stage, const std::string& line) {
  SpokenText pieces;
  stage.read(line, pieces);
  std::string out;
  for (const SpokenPiece& piece : pieces) {
    if (!piece.words.empty()) {
      LToken tokens;
      default_tokenize(tokens, piece.words.c_str());
      for (const Token& token : tokens) {
        if (!out.empty()) out += ' ';
        out += token.word;
      }
    }
    if (piece.after == SpokenPiece::Break::pause) out += " |";
    if (piece.after == SpokenPiece::Break::sentence) out += " ||";
  }
  return out;
}

struct Case {
  const char* written;
  const char* said;
};

void expect_readings(const Normaliser& stage, const std::vector<Case>& cases) {
  for (const Case& c : cases) EXPECT_EQ(reading(stage, c.written), c.said) << c.written;
}

const Normaliser& english() {
  static const Normaliser stage(TextLanguage::english, VoiceEncoding::ascii, nullptr);
  return stage;
}

const Normaliser& french() {
  static const Normaliser stage(TextLanguage::french, VoiceEncoding::latin1, nullptr);
  return stage;
}

TEST(EnglishReadings, Numbers) {
  expect_readings(
      english(),
      {
          {"In 1984 there were 2,500 people.",
           "in nineteen eighty four there were two thousand five hundred people ||"},
          {"It rose to 1500 people", "it rose to one thousand five hundred people"},
          {"a bottle .187 liters", "a bottle point one eight seven liters"},
          {"(.5 mm)", " | point five millimeters |"},
          {"a .22 rifle, a .45 caliber", "a twenty two rifle | a forty five caliber"},
          {"in April 88's issue", "in april eighty eight's issue"},
          {"a 5t truck, the el33t few", "a five ton truck | the e l thirty three t few"},
          {"up +15% and +2.5 points", "up plus fifteen percent and plus two point five points"},
          {"its 1.2m residents shared it 15k times, 2m tall",
           "its one point two million residents shared it fifteen thousand times | two "
           "meters tall"},
          {"to –18 °C, 1990–1995",
           "to minus eighteen degrees celsius | nineteen ninety to nineteen ninety five"},
          {"Q3 2023 earnings and 2000 people",
           "q three twenty twenty three earnings and two thousand people"},
          {"the 4x100 m relay, 30 × 20 × 10 cm",
           "the four by one hundred meter relay | thirty by twenty by ten centimeters"},
          {"3 × 10⁸ m/s, 2 x 3 x 4 = 24",
           "three times ten to the eighth meters per second | two times three "
           "times four equals twenty four"},
          {"a 6.1″ OLED screen, 656.3 nm, 40 N·m",
           "a six point one inch o l e d screen | six hundred fifty six point three "
           "nanometers | forty newton meters"},
          {"Boston, MA 02134-1204",
           "boston | massachusetts zero two one three four one two zero four"},
          {"The 2024 Olympics", "the twenty twenty four olympics"},
          {"It was -4 or 3.14", "it was negative four or three point one four"},
          {"She came 1st, he 22nd", "she came first | he twenty second"},
          {"the 1990s and the '80s", "the nineteen nineties and the eighties"},
          {"007 and 12345", "zero zero seven and one two three four five"},
          {"365,365,365,365",
           "three hundred sixty five billion three hundred sixty five million three "
           "hundred sixty five thousand three hundred sixty five"},
          {"pages 10-12, 1990–1995",
           "pages ten to twelve | nineteen ninety to nineteen ninety five"},
          {"753 BC", "seven fifty three b c"},
          {"Section 3.2.1", "section three point two point one"},
      });
}

TEST(EnglishReadings, MoneyPercentUnits) {
  expect_readings(
      english(),
      {
          {"It costs $5.99 today", "it costs five dollars and ninety nine cents today"},
          {"$0.50, $1, $1.5 million", "fifty cents | one dollar | one point five million dollars"},
          {"a $20 bill", "a twenty dollar bill"},
          {"USD 10 or 10 EUR", "ten u s dollars or ten euros"},
          {"-$42.17", "negative forty two dollars and seventeen cents"},
          {"£3.50 and €12", "three pounds and fifty pence and twelve euros"},
          {"Get 50% off", "get fifty percent off"},
          {"5-10% more", "five to ten percent more"},
          {"$5-10", "five to ten dollars"},
          {"10 °C, -5 °C, 72°F",
           "ten degrees celsius | minus five degrees celsius | seventy two degrees fahrenheit"},
          {"60 mph and 1 km", "sixty miles per hour and one kilometer"},
          {"a 10-km race", "a ten kilometer race"},
          {"850 sq ft", "eight hundred fifty square feet"},
          {"10 × 12 feet but 3 × 4 = 12", "ten by twelve feet but three times four equals twelve"},
      });
}

TEST(EnglishReadings, TimesDatesPhones) {
  expect_readings(
      english(),
      {
          {"at 7 p.m. He left.", "at seven p m || he left ||"},
          {"3:30 pm, 3:05, 10:00, 15:45",
           "three thirty p m | three oh five | ten o'clock | fifteen forty five"},
          {"9am-5pm", "nine ay m to five p m"},
          {"updated 5/1/23, born 12/25/99",
           "updated may first | twenty twenty three | born december twenty fifth "
           "| nineteen ninety nine"},
          {"at 0600 hours, by 0005 hours, 12:00 midnight",
           "at oh six hundred hours | by zero zero oh five hours | twelve midnight"},
          {"in 2:03:45, 2:10:00 and 0:04:05",
           "in two hours | three minutes | forty five seconds | two hours | ten minutes and four "
           "minutes | five seconds"},
          {"at 9:15:30, 2038 03:14:07",
           "at nine fifteen and thirty seconds | twenty thirty eight three fourteen "
           "and seven seconds"},
          {"May 3, 2021", "may third | twenty twenty one"},
          {"3 May 2021", "the third of may twenty twenty one"},
          {"2021-05-03 and 05/03/2021",
           "may third | twenty twenty one and may third | twenty twenty one"},
          {"Mon-Fri", "monday to friday"},
          {"Call 555-1234 or (555) 123-4567",
           "call five five five | one two three four or five five five | one two three "
           "| four five six seven"},
          {"1-800-555-0199", "one eight hundred | five five five | zero one nine nine"},
          {"dial 911", "dial nine one one"},
      });
}

TEST(EnglishReadings, WordsAbbreviationsAcronymsRoman) {
  expect_readings(
      english(),
      {
          {"Dr. Jones lives on Elm St.", "doctor jones lives on elm street ||"},
          {"St. Louis", "saint louis"},
          {"Mr. and Mrs. Smith", "mister and missus smith"},
          {"e.g. this, i.e. that, etc.", "for example this | that is that | et cetera ||"},
          {"approx. 3 hours", "approximately three hours"},
          {"The FBI and NASA", "the f b i and nasa"},
          {"two CEOs, the FBI's agents", "two c e o's | the f b i's agents"},
          {"Shares of Apple Inc. (AAPL) rose.",
           "shares of apple incorporated | ay ay p l | rose ||"},
          {"THIS IS GREAT NEWS", "this is great news"},
          {"Act III, Leo XIII, World War II", "act three | leo the thirteenth | world war two"},
          {"George M. Cohan", "george m cohan"},
          {"J. K. Rowling", "j k rowling"},
          {"MCMXCIX", "nineteen ninety nine"},
          {"mp3 and pH", "m p three and p h"},
      });
}

// Three words in capitals in a row are a heading, not acronyms; two are not.
TEST(EnglishReadings, ARunOfCapitalsIsAHeading) {
  expect_readings(english(),
                  {
                      {"SPUD ROGERS OF THE 25TH CENTURY: a story",
                       "spud rogers of the twenty fifth century | a story"},
                      {"The FBI and the CIA met", "the f b i and the c i ay met"},
                      {"I did NOT say ALL of it, SO there", "i did not say all of it | so there"},
                  });
}

TEST(EnglishReadings, SymbolsAndAddresses) {
  expect_readings(english(), {
                                 {"Salt & pepper", "salt and pepper"},
                                 {"3 + 4 = 7", "three plus four equals seven"},
                                 {"and/or his/her", "and or his or her"},
                                 {"#1 and #travel", "number one and hashtag travel"},
                                 {"www.example.com", "w w w dot example dot com"},
                                 {"jane.doe@example.com", "jane dot doe at example dot com"},
                                 {"https://example.org/docs.", "example dot org slash docs ||"},
                                 {"cdc.gov/flu", "c d c dot gov slash flu"},
                                 {"open data.txt and report.pdf.",
                                  "open data dot t x t and report dot p d f ||"},
                             });
}

// Marks that make one sign together, and marks around a written word that
// say nothing: brackets of an address, stars of emphasis, a footnote's star.
TEST(EnglishReadings, MarksReadTogetherOrNotAtAll) {
  expect_readings(
      english(),
      {
          {"if n >= 3 or n <= -1",
           "if n is greater than or equal to three or n is less than "
           "or equal to negative one"},
          // after a word that is no operand, the sign alone
          {"keep the load < 100 kg", "keep the load less than one hundred kilograms"},
          {"x != y, a -> b, a == b", "x is not equal to y | a to b | a equals b"},
          {"x<y and y>z", "x less than y and y greater than z"},
          {"-- Jane <jane@example.org>", " | jane jane at example dot org"},
          {"<jo> hi there", "jo hi there"},
          {"this is *very* important", "this is very important"},
          {"**bold** and *not at all*", "bold and not at all"},
          {"the price* applies", "the price applies"},
          {"2 * 3 and 5*3", "two times three and five times three"},
          {"a 5* hotel", "a five star hotel"},
          {"a * b", "a star b"},
          {"set $HOME now", "set dollar home now"},
          {"2x + 3 = 11, 3^2 and x^-1",
           "two x plus three equals eleven | three squared "
           "and x to the minus one"},
          {"10/2 = 5 but 24/7", "ten divided by two equals five but twenty four seven"},
          {"a 3x zoom", "a three times zoom"},
          {"at 9 a.m. EST. Then", "at nine ay m e s t || then"},
          {"the est. cost", "the established cost"},
          {"#100DaysOfCode on YouTube with an iPhone",
           "hashtag one hundred days of code on you tube with an i phone"},
          {"McDonald and DeVito", "mcdonald and devito"},
          {"Room 101, Rm. 204, after 9/11 and on 9/11/2001",
           "room one oh one | room two oh four | after nine eleven and on september "
           "eleventh | two thousand one"},
          {"Nov. 25–29 and May 3-5, 2024",
           "november twenty fifth to twenty ninth and may third to fifth | twenty "
           "twenty four"},
          {"Python 3.12, iOS 17.2, version 1.04, 3.12 dollars",
           "python three point twelve | i o s seventeen point two | version one point "
           "zero four | three point one two dollars"},
          {"a 401(k), Art. 5(1)(b)", "a four oh one k | article five one b"},
          {"ASAP and an MBA", "ay s ay p and an m b ay"},
          {"lame :P or :-) ;) <3 ^_^ you ask:-> ok", "lame | or | | | | you ask | ok"},
          {"k => k+1, the ratio 3:1, note: (a)",
           "k to k plus one | the ratio three to one | note | | a |"},
          {"OK, SysV, BuGless, FreeBSD, TheDriverIsScrewy",
           "okay | sysv | bugless | free b s d | the driver is screwy"},
          {"Smith et al. (2020) found", "smith et al | twenty twenty | found"},
          {"John 3:16, Genesis 1:1-3 and 16:9",
           "john three sixteen | genesis one one to three and sixteen to nine"},
          {"SSN 123-45-6789, my PIN is 4321",
           "s s n one two three | four five | six seven eight nine | "
           "my pin is four three two one"},
          {"she scored 1450 in 1450",
           "she scored one thousand four hundred fifty in fourteen fifty"},
          {"6 ft 2 in, 10 cu. ft., the 1990s–2000s",
           "six feet two inches | ten cubic feet | the nineteen nineties to two thousands"},
          {"Baz GmbH and Bar plc on Hwy 1", "baz g m b h and bar p l c on highway one"},
          {"5/5 stars ⭐⭐, 4/5 stars, 3/5 of them",
           "five out of five stars | four out of five stars | three fifths of them"},
          {"12 mins, 38 pts, a 48MP camera, after WWII",
           "twelve minutes | thirty eight points | a forty eight megapixel camera | after world "
           "war two"},
          {"at 192.168.1.1, v1.2.3.4.5",
           "at one nine two dot one six eight dot one dot "
           "one | version one point two point three point four "
           "point five"},
          {"C++, C# and F# minor", "c plus plus | c sharp and f sharp minor"},
          {"AAA batteries", "triple ay batteries"},
          {"Prices exclude tax.* Then", "prices exclude tax || then"},
          {"a − b, x−1 and a - b", "a minus b | x minus one and a minus b"},
          {"π ≈ 3.14", "pi is approximately three point one four"},
          {"17 U.S.C. § 107", "seventeen u s c section one oh seven"},
          {"½ tsp and 2 1/2 tbsp", "one half teaspoon and two and a half tablespoons"},
          {"Henry VIII's wife, page xiv", "henry the eighth's wife | page fourteen"},
          {"a.k.a. Eminem, 12% YoY", "also known as eminem | twelve percent year over year"},
      });
}

// Codes, names and signs of everyday text, each read by what stands around it
// (and the words that look like them but stay as they are).
TEST(EnglishReadings, CodesNamesAndSignsByTheirContext) {
  expect_readings(
      english(),
      {
          {"Dial *67 to hide your number, or *86# now.",
           "dial star six seven to hide your number | or star eight six pound now ||"},
          {"Pope John XXIII met Louis XVIII and Super Bowl LVIII.",
           "pope john the twenty third met louis the eighteenth and super bowl fifty eight ||"},
          {"The warehouse is on Rte. 9W, past a 60W lamp.",
           "the warehouse is on route nine w | past a sixty watt lamp ||"},
          {"The lens is a 50mm f/1.8.", "the lens is a fifty millimeter f one point eight ||"},
          {"HTTP/2 is faster than HTTP/1.1, and TCP/IP stays.",
           "h t t p two is faster than h t t p one point one | and t c p i p stays ||"},
          {"Ft. Lauderdale, FL", "fort lauderdale | florida"},
          {"Jane Doe, MD, spoke in Tulsa, OK.", "jane doe | m d | spoke in tulsa | o k ||"},
          {"The 49ers host the 76ers.", "the forty niners host the seventy sixers ||"},
          {"Table salt is NaCl; McDonald and LaToya stay names.",
           "table salt is n ay c l | mcdonald and latoya stay names ||"},
          {"Vitamin D3, 1,000 IU daily",
           "vitamin d three | one thousand international units daily"},
          {"Sat & Sun closed, Sat/Sun open. I saw the sun and Sat down.",
           "saturday and sunday closed | saturday and sunday open || i saw the sun and sat down "
           "||"},
          {"Call ext. 42 or ext. 4012.",
           "call extension forty two or extension four zero one two ||"},
          {"Use a \u00BE-inch bit, a 3/4 inch pipe and 3/4 cup of milk.",
           "use a three quarter inch bit | a three quarter inch pipe and three quarters cup of "
           "milk "
           "||"},
          {"Prof. Alvarez teaches Chem 101 and Econ 210.",
           "professor alvarez teaches chem one oh one and econ two ten ||"},
          {"Wind chills near -20; set the offset to -10.",
           "wind chills near minus twenty | set the offset to negative ten ||"},
          {"Price: \u00A310 \u2022 Free delivery \u00B7 Rain 60%",
           "price | ten pounds | free delivery | rain sixty percent"},
          {"Read nytimes.com, cityhall.gov, usajobs.gov and facebook.com.",
           "read n y times dot com | city hall dot gov | u s ay jobs dot gov and facebook dot com "
           "||"},
      });
}

// Notices, orders and addresses: codes, labels, hours and ranges, keys, and
// words in capitals that are words or acronyms by their neighbours.
TEST(EnglishReadings, NoticesOrdersAndAddresses) {
  expect_readings(
      english(),
      {
          {"Your rental plate is 7ABC123; my order #A2291 arrived 6/3.",
           "your rental plate is seven ay b c one two three | my order number ay two two nine one "
           "arrived june third ||"},
          {"Fig. 2b shows the dose\u2013response curve; take Exit 14B.",
           "figure two b shows the dose response curve | take exit fourteen b ||"},
          {"The quarter runs Jan.\u2013Mar., Mon 10/7 is the first day.",
           "the quarter runs january to march | monday | october seventh is the first day ||"},
          {"Call the front desk at 555-2300 or 020 7946 0958.",
           "call the front desk at five five five | two three zero zero or zero two zero | seven "
           "nine four six | zero nine five eight ||"},
          {"The library received a $10-million grant at 4.25% APR.",
           "the library received a ten million dollar grant at four point two five percent ay p r "
           "||"},
          {"Store between 20\u201325 \u00B0C; open Mon\u2013Sat 9\u20139, Sun 11\u20136.",
           "store between twenty and twenty five degrees celsius | open monday to saturday nine to "
           "nine | sunday eleven to six ||"},
          {"Vol. XII, Eq. (7) and stage IIIB, in Conf. Rm. B.",
           "volume twelve | equation | seven | and stage three b | in conference room b ||"},
          {"Qty: 3 @ $4.50 ea. Attn: Ste 100, 88 Pine Ct.",
           "quantity | three at four dollars and fifty cents each attention | suite one hundred | "
           "eighty eight pine court ||"},
          {"Press Ctrl+Alt+Del; it takes 2h 15m.",
           "press control alt delete | it takes two hours fifteen minutes ||"},
          {"*Offer valid while supplies last. Try our 1/4-lb burger, \u00BD price.",
           "offer valid while supplies last || try our quarter pound burger | half price ||"},
          {"SE wind 5 to 10 mph; 3 AA batteries; 25 bps.",
           "southeast wind five to ten miles per hour | three double ay batteries | twenty five "
           "basis points ||"},
          {"I LOVE IT SO MUCH, CALL THE IT DEPARTMENT, JOIN THE US ARMY.",
           "i love it so much | call the i t department | join the u s army ||"},
          {"MEET DR. SMITH ON MAIN ST. NW", "meet doctor smith on main street northwest"},
          {"He restored a Porsche 911; 2^10 = 1024.",
           "he restored a porsche nine eleven | two to the tenth equals one thousand twenty four "
           "||"},
          {"Do not reply to noreply@example.com.",
           "do not reply to no reply at example dot com ||"},
      });
}

// Measures, hours and the sciences: what the words around a number make of it.
TEST(EnglishReadings, MeasuresHoursAndSciences) {
  expect_readings(
      english(),
      {
          {"The same car costs 25 000 \u20AC, not 25 000 people.",
           "the same car costs twenty five thousand euros | not twenty five zero zero zero people "
           "||"},
          {"Rome was sacked in 410; the price rose in 410 stores.",
           "rome was sacked in four ten | the price rose in four hundred ten stores ||"},
          {"Apartment for rent at 12 E 3rd St.; Grade E 5 times.",
           "apartment for rent at twelve east third street | grade e five times ||"},
          {"Min. order $25, 5 min. Muffins $3 ea. or Chanel N\u00BA 5.",
           "minimum order twenty five dollars | five minutes || muffins three dollars each or "
           "chanel number five ||"},
          {"Send donations to P.O. Box 789.", "send donations to p o box seven eighty nine ||"},
          {"We mounted the 55\" TV and cut 4 x 8 ft sheets.",
           "we mounted the fifty five inch t v and cut four by eight foot sheets ||"},
          {"The workshop runs from 2:00 to 3:30 p.m. and 13:00\u201314:30.",
           "the workshop runs from two to three thirty p m and thirteen hundred to fourteen thirty "
           "||"},
          {"Trains every 10 min, 6 a.m.\u2013midnight; Mon\u2013Sat 9\u20135, Sun closed.",
           "trains every ten minutes | six ay m to midnight | monday to saturday nine to five | "
           "sunday closed ||"},
          {"The elementary charge is 1.602 \u00D7 10\u207B\u00B9\u2079 C.",
           "the elementary charge is one point six zero two times ten to the minus nineteen c ||"},
          {"Take 1 tablet every 8 hrs; max. 3/day. Paying $400 cash.",
           "take one tablet every eight hours | maximum three per day || paying four hundred "
           "dollars cash ||"},
          {"Lot 17, est. $800\u20131,200; Acme, est. 1920.",
           "lot seventeen | estimate eight hundred to one thousand two hundred dollars | acme | "
           "established nineteen twenty ||"},
          {"See \u00A7\u00A7 101\u2013105 on BMI \u2265 30 kg/m\u00B2.",
           "see sections one oh one to one hundred five on b m i greater than or equal to thirty "
           "kilograms per square meter ||"},
          {"Natural uranium is only 0.7% uranium-235.",
           "natural uranium is only zero point seven percent uranium two thirty five ||"},
          {"Let f(x) = 2x + 1.", "let f of x equals two x plus one ||"},
      });
}

// Spans of dates, telephone numbers in groups, weather, models and scores.
TEST(EnglishReadings, SpansGroupsModelsAndScores) {
  expect_readings(
      english(),
      {
          {"Offer valid 3/1\u20133/31; the sale runs from 9/1 to 9/7; moved to Thu., 2/6.",
           "offer valid march first to march thirty first | the sale runs from september first to "
           "september seventh | moved to thursday | february sixth ||"},
          {"My cell is 617 555 2290. The cabin is in Bend, OR.",
           "my cell is six one seven | five five five | two two nine zero || the cabin is in bend "
           "| "
           "oregon ||"},
          {"Tonight will be ~30\u00B0 colder; the hotel is rated 4.5\u2605.",
           "tonight will be about thirty degrees colder | the hotel is rated four point five stars "
           "||"},
          {"Stream in 4K at 60 fps; the IEEE standard; she took the SAT.",
           "stream in four k at sixty frames per second | the i triple e standard | she took the s "
           "ay t ||"},
          {"I AM NOT A ROBOT.", "i am not a robot ||"},
          {"Error 404 at mike_88@example.com, and 5! = 120.",
           "error four oh four at mike underscore eighty eight at example dot com | and five "
           "factorial equals one hundred twenty ||"},
          {"Winds from the SW at 15 mph. Wind: NW 10\u201315 mph.",
           "winds from the southwest at fifteen miles per hour || wind | northwest ten to fifteen "
           "miles per hour ||"},
          {"Rainfall totals of 1.5\" are expected.",
           "rainfall totals of one point five inches are expected ||"},
          {"The A380 and an F150 on US-101.",
           "the ay three eighty and an f one fifty on u s one oh one ||"},
          {"Score: 87/100; grades K-12, but the K-9 unit.",
           "score | eighty seven out of one hundred | grades k through twelve | but the k nine "
           "unit ||"},
      });
}

// Versions, streets, odds, missions, frequencies, and the pauses inside a
// duration, a date and a telephone number.
TEST(EnglishReadings, VersionsStreetsOddsAndPauses) {
  expect_readings(
      english(),
      {
          {"Next practice: Mon 10/7, glucose 5.6 mmol/L",
           "next practice | monday | october seventh | glucose five point six millimoles per "
           "liter"},
          {"The server now supports HTTP/2.", "the server now supports h t t p two ||"},
          {"The office is at 2000 N. Lake Shore Dr.; the odds are 3-1 against.",
           "the office is at two thousand north lake shore drive | the odds are three to one "
           "against ||"},
          {"NASA's Artemis II crew; who's in for Sat night?",
           "nasa's artemis two crew | who's in for saturday night ||"},
          {"Take 1 capsule 2x daily, 3x daily; it is 2x faster.",
           "take one capsule twice daily | three times daily | it is two times faster ||"},
          {"Marathon winner: 2:08:14, on 12/31/2024, call 1-800-555-0199.",
           "marathon winner | two hours | eight minutes | fourteen seconds | on december thirty "
           "first | twenty twenty four | call one eight hundred | five five five | zero one nine "
           "nine ||"},
      });
}

// Two prices either way, a ratio of any size, the letters of opening days,
// and abbreviations read by where their clause ends.
TEST(EnglishReadings, PricesRatiosDaysAndClauseEnds) {
  expect_readings(
      english(),
      {
          {"Tickets $25/$35; rent $1,850/mo.",
           "tickets twenty five dollars or thirty five dollars | rent one thousand eight hundred "
           "fifty dollars per month ||"},
          {"A 1:50,000 map, a 1:2.5 mix, the 16:9 screen; meet at 3:30, 5 of us.",
           "a one to fifty thousand map | a one to two point five mix | the sixteen by nine screen "
           "| meet at three thirty | five of us ||"},
          {"Open M\u2013F 9\u20135, M-Th at 8; the M-F ratio.",
           "open monday to friday nine to five | monday to thursday at eight | the m f ratio ||"},
          {"Price incl. VAT; utilities incl., shipping excl.",
           "price including v ay t | utilities included | shipping excluded ||"},
          {"Pop. 3,245. Let the corn pop.",
           "population three thousand two hundred forty five || let the corn pop ||"},
          {"Pay $18\u2013$22/hr, $1,200/mo; a 6 mo old baby on Rt. 9.",
           "pay eighteen to twenty two dollars per hour | one thousand two hundred dollars per "
           "month | a six month old baby on route nine ||"},
          {"Payrolls +275K, jobs -40K; 10K followers, a 5K race.",
           "payrolls plus two hundred seventy five thousand | jobs negative forty thousand | ten "
           "thousand followers | a five k race ||"},
          {"2 BR, 1 BA apt.; a 2BR flat.",
           "two bedrooms | one bath apartment | a two bedroom flat ||"},
          {"I found a $100 bill, a 1,000-page book; a 120 Hz display, a 1-800 number.",
           "i found a hundred dollar bill | a thousand page book | a one hundred twenty hertz "
           "display | a one eight hundred number ||"},
          {"1200 NE 5th St., Omaha, NE 68510; the NE corner.",
           "twelve hundred northeast fifth street | omaha | nebraska six eight five one zero | "
           "the n e corner ||"},
          {"sooo good, yesss! Pleeease, whyyy? oooh, www, zzz",
           "so good | yes || please | why | oooh | www | zzz"},
          {"I'll have the 1/4 lb burger, walk a \u00BD mile; add 1/2 cup. luv u",
           "i'll have the quarter pound burger | walk a half mile | add one half cup love you"},
          {"He said \u2018maybe\u2019 \u2014 then left.", "he said maybe | then left ||"},
          {"The students\u2019 books.", "the students' books ||"},
          {"WATCH: Bear Spotted in Backyard Pool", "watch | bear spotted in backyard pool"},
          {"RAM: 16 GB DDR5", "ram | sixteen gigabytes d d r five"},
          {"*** LIMITED TIME OFFER *** * * * 2 * 3", "limited time offer two times three"},
          {">> REPORTER: The vote is 3 to 2.", "reporter | the vote is three to two ||"},
          {"Dimensions: 10\"x8\"x2\"; Rating:4.5/5, rated 4/5; it has 4.5/5 stars.",
           "dimensions | ten by eight by two inches | rating | four point five out of five | rated "
           "four out "
           "of five | it has four point five out of five stars ||"},
          {"Storm Leaves 200K Without Power in N.C.; Fresno, Calif.; a 5K run, 86K mi.",
           "storm leaves two hundred thousand without power in north carolina | fresno | "
           "california | a five k run | eighty six thousand miles ||"},
          {"The quake struck 40 km SW of the city at 0400 local time; departs 0630; 1500 hours.",
           "the quake struck forty kilometers southwest of the city at oh four hundred local time "
           "| "
           "departs oh six thirty | fifteen hundred hours ||"},
          {"Code 0630, PIN 0400; 3:14 p.m. EDT",
           "code zero six three zero | pin zero four zero zero | three fourteen p m e d t"},
          {"Reopens on 4/5; between 3/10 and 3/14; by 1/10 of a second; 10/20 mg.",
           "reopens on april fifth | between march tenth and march fourteenth | by one tenth of a "
           "second | ten or twenty milligrams ||"},
          {"The class of 2029 starts; his batting average is .312; 50/60 Hz.",
           "the class of twenty twenty nine starts | his batting average is three twelve | fifty "
           "or "
           "sixty hertz ||"},
          {"Max load 150 kg / 330 lb; 3BR/2BA; rows A\u2013F, the A-Z guide.",
           "max load one hundred fifty kilograms | three hundred thirty pounds | three bedrooms | "
           "two "
           "baths | rows a to f | the a z guide ||"},
          {"US GDP grew; FOR SALE; a 6.1\" OLED, 6.1\" wide.",
           "u s g d p grew | for sale | a six point one inch o l e d | six point one inches wide "
           "||"},
          {"The Celtics improved to 12-4 with the win; the Lakers (23\u201319) host the Suns; the "
           "vote was 51-49 on Thursday; pages (12-14); final was 21-17.",
           "the celtics improved to twelve and four with the win | the lakers | twenty three and "
           "nineteen | host the suns | the vote was fifty one to forty nine on thursday | pages | "
           "twelve to fourteen | final was twenty one to seventeen ||"},
          {"Arrested in St. Louis, Mo., on Friday; Atty. Gen. Ellison; a 3.5 L V6, update to v2; "
           "511ny.org",
           "arrested in saint louis | missouri | on friday | attorney general ellison | a three "
           "point five liter v six | update to version two | five one one n y dot org"},
          {"Sen. Ruiz (D-Calif.) and Rep. Smith (R-TX) voted; Plan (D-Day) stays.",
           "senator ruiz | democrat of california | and representative smith | republican of texas "
           "| "
           "voted | plan | d day | stays ||"},
          {"Sizes S\u2013XL, size: M; the M-16, plan S, the S-L link.",
           "sizes small to extra large | size | medium | the m sixteen | plan s | the s l link ||"},
          {"At 11 W 53rd St., take I-90 W; a 60 W bulb. Mail it to Helena, MT.",
           "at eleven west fifty third street | take i ninety west | a sixty watt bulb || mail it "
           "to helena | montana ||"},
          {"Simmer 1\u20131\u00BD hours or 1\u00BD-2 hours; Lot 4B27, exp. 09/2026; Net Wt. 16 oz.",
           "simmer one to one and a half hours or one and a half to two hours | lot four b two "
           "seven | expires september twenty twenty six | net weight sixteen ounces"},
          {"Dep. 06:15, arr. 09:40; card ending in 4821; the 5K starts; 10K followers.",
           "departure six fifteen | arrival nine forty | card ending in four eight two one | the "
           "five k starts | ten thousand followers ||"},
          {"Get it from apple.com/app-store; about 9.46 \u00D7 10^12 km.",
           "get it from apple dot com slash app dash store | about nine point four six times ten "
           "to "
           "the twelfth kilometers ||"},
          {"Pickup is Wed 11/27; we wed in June.",
           "pickup is wednesday | november twenty seventh | we wed in june ||"},
          {"Civic, 86K mi.; yard sale Sat 8\u2013noon, avail. 9/1, books due back 5/1.",
           "civic | eighty six thousand miles | yard sale saturday eight to noon | available "
           "september first | books due back may first ||"},
          {"can't wait 4 the wknd, hbd! w/e; rock 'n' roll, mac 'n' cheese, the 'n' key",
           "can't wait for the weekend | happy birthday | whatever | rock and roll | mac and "
           "cheese | the 'n key"},
          {"Follow @cityparks, #cityparks or bankofamerica.com; write to info@citybakery.com. "
           "Love #blessed",
           "follow at city parks | hashtag city parks or bank of america dot com | write to info "
           "at city bakery dot com || love hashtag blessed"},
          {"Gates A1\u2013A20, the F-16; 2 doz eggs for the U12 girls team, not U2.",
           "gates ay one to ay twenty | the f sixteen | two dozen eggs for the under twelve girls "
           "team | not u two ||"},
      });
}

TEST(EnglishReadings, PlainTextIsLeftAsItIs) {
  expect_readings(english(),
                  {
                      {"the birch canoe slid on the smooth planks",
                       "the birch canoe slid on the smooth planks"},
                      {"don't stop, it's the nation's", "don't stop | it's the nation's"},
                      {"\\noun record", "record"},
                      {"", ""},
                  });
}

// Chat writes shorthand, digits for words and no full stops; a column of
// figures keeps each amount apart.
TEST(EnglishReadings, ChatShorthandAndColumns) {
  expect_readings(
      english(),
      {
          {"thx 4 the help, happy 2 help", "thanks for the help | happy to help"},
          {"pls send it b4 noon 2day, gr8", "please send it before noon today | great"},
          {"np, brb w/ jake", "no problem | be right back with jake"},
          // a 2 or a 4 that counts stays a number
          {"between 2 and 4 the kids, chapter 4 the end, 2 kids",
           "between two and four the kids | chapter four the end | two kids"},
          {"u.s. and NW.", "u s and n w ||"},
          {"Widget      3      $4.50", "widget three four dollars and fifty cents"},
          {"3 $ and 5$", "three dollars and five dollars"},
          {"We chose Plan B. The composer (b. 1756)",
           "we chose plan b || the composer | born seventeen fifty six |"},
          {"the km marker, how many km", "the kilometer marker | how many kilometers"},
          {"the 1970's, on 15.03.2024, v1.2.3",
           "the nineteen seventies | on march fifteenth | twenty twenty four | version one "
           "point two point three"},
          {"I'm 5'10\" and she said '5'", "i'm five foot ten and she said five"},
          {"The rug measures 8' \xC3\x97 10', a 6' fence",
           "the rug measures eight feet by ten feet | a six foot fence"},
          {"a 7/16 wrench, 3/16 inch bolts, on 7/16",
           "a seven sixteenths wrench | three sixteenths inch bolts | on july sixteenth"},
          {"sold 10M phones to 2.5M users at 221B Baker Street, Apt. 4B",
           "sold ten million phones to two point five million users at two twenty one b baker "
           "street | apartment four b"},
          {"Sec. 3(b) and 5(12)", "section three b and five twelve"},
          {"Press # or * to go on. Acme\xC2\xAE spray, \xC2\xA9 2024",
           "press pound or star to go on || acme spray | copyright twenty twenty four"},
          {"Martin Luther King III and Henry Ford II, World War II",
           "martin luther king the third and henry ford the second | world war two"},
          {"on Tue, Oct 22 tickets cost $20\xE2\x80\x93$35 depending on the seat",
           "on tuesday | october twenty second tickets cost twenty to thirty five dollars "
           "depending on the seat"},
          {"about -430 meters, -7 points, -7",
           "about minus four hundred thirty meters | minus seven points | negative seven"},
          {"call 1 (800) 222-1222 about the LED",
           "call one eight hundred | two two two | one two two two about the l e d"},
          // superscripts are powers after a number, a letter or a bracket, and
          // footnote marks after a word; subscripts and circled numbers are numbers
          {"x\xC2\xB2 + y\xC2\xB2, 10\xE2\x81\xBB\xC2\xB3, (a+b)\xC2\xB2",
           "x squared plus y squared | ten to the minus three | | a plus b | squared"},
          {"Einstein\xC2\xB9 said so.\xC2\xB2 Then H\xE2\x82\x82O, step \xE2\x91\xA2",
           "einstein said so || then h two o | step three"},
          {"1600 Pennsylvania Ave. NW. Elm St NW, St James St, Abbey Rd",
           "sixteen hundred pennsylvania avenue northwest || elm street northwest | "
           "saint james street | abbey road"},
      });
}

TEST(FrenchReadings, NumbersMoneyTimesDates) {
  expect_readings(
      french(),
      {
          {"21 \xC3\xA9"
           "coles et 31 cr\xC3\xA8"
           "ches, 1 s\xC5\x93ur",
           "vingt et une \xE9"
           "coles et trente et une cr\xE8"
           "ches | une soeur"},
          {"13001 Marseille, le TGV n\xC2\xB0 6201 part, page 81",
           "treize z\xE9ro z\xE9ro un marseille | le t g v num\xE9ro six mille deux "
           "cent un part | page quatre vingt un"},
          {"en 2 h 01 min 09 s", "en deux heures une minute neuf secondes"},
          {"2 c. \xC3\xA0 s. d'huile, 1 c. \xC3\xA0 c. de sel, th. 6",
           "deux cuill\xE8res \xE0 soupe d'huile | une cuill\xE8re \xE0 caf\xE9 de sel "
           "| thermostat six"},
          {"1,60 m x 2 m", "un m\xE8tre soixante sur deux m\xE8tres"},
          {"2 500 et 2.500 et 2\xC2\xA0"
           "500",
           "deux mille cinq cents et deux mille cinq cents et deux mille cinq cents"},
          {"3,14 et 0,05", "trois virgule quatorze et z\xE9ro virgule z\xE9ro cinq"},
          {"le 1er mai, la 1re, le 5e, le XXe si\xC3\xA8"
           "cle",
           "le premier mai | la premi\xE8re | le cinqui\xE8me | le vingti\xE8me si\xE8"
           "cle"},
          {"5,99 \xE2\x82\xAC et 0,50 \xE2\x82\xAC",
           "cinq euros quatre vingt dix neuf et cinquante centimes"},
          {"\xC3\xA0 18 h 15 et 14h30, 1 h",
           "\xE0 dix huit heures quinze et quatorze heures trente | une heure"},
          {"le 3 mai 2021 et le 21/06",
           "le trois mai deux mille vingt et un et le vingt et un juin"},
          {"01 23 45 67 89",
           "z\xE9ro un | vingt trois | quarante cinq | soixante sept | quatre vingt neuf"},
          {"50 % et 1 personne", "cinquante pour cent et une personne"},
          {"Louis XIV, Napol\xC3\xA9on Ier", "louis quatorze | napol\xE9on premier"},
          {"de 1 kg", "d'un kilogramme"},
          {"1,80 m", "un m\xE8tre quatre vingts"},
      });
}

TEST(FrenchReadings, AbbreviationsAcronymsSymbols) {
  expect_readings(
      french(), {
                    {"M. Dupont et Mme Durand", "monsieur dupont et madame durand"},
                    {"la RATP et l'OTAN", "la r a t p et l'otan"},
                    {"l'OM et l'av. Foch", "l'o m et l'avenue foch"},
                    {"c.-\xC3\xA0-d. la suite", "c'est \xE0 dire la suite"},
                    {"3 + 4 = 7", "trois plus quatre \xE9gale sept"},
                    {"du lun. au ven.", "du lundi au vendredi ||"},
                    // a short word without a vowel is spelled, save an interjection
                    {"le pdf, hmm, pff", "le p d f | hmm | pff"},
                    {"500 k\xE2\x82\xAC et 80 000 habitants, 200 millions",
                     "cinq cent mille euros et quatre vingt mille habitants | deux cents millions"},
                    {"au km 42, les km parcourus",
                     "au kilom\xE8tre quarante deux | les kilom\xE8tres parcourus"},
                    {"art. L. 121-1 du code", "article l cent vingt et un \xE0 un du code"},
                    {"les 3/4 ont eu 12/20", "les trois quarts ont eu douze sur vingt"},
                    {"1 000 000 $, 3 000 000 habitants, 2,3 milliards d'euros, 4 000 000 et plus",
                     "un million de dollars | trois millions d'habitants | deux virgule trois "
                     "milliards d'euros | quatre millions et plus"},
                    {"3\xE2\x82\xAC"
                     "40 et 3 \xE2\x82\xAC",
                     "trois euros quarante et trois euros"},
                });
}

const Normaliser& spanish() {
  static const Normaliser stage(TextLanguage::spanish, VoiceEncoding::latin1, nullptr);
  return stage;
}

const Normaliser& dutch() {
  static const Normaliser stage(TextLanguage::dutch, VoiceEncoding::latin1, nullptr);
  return stage;
}

// Spanish cuts "uno" to "un" only before a noun, and counts in the gender of
// the noun; Dutch says the numeral one as "één", never as the article "een".
// Notices, addresses and reports in French: the gender of the noun counted,
// abbreviations of addresses and notices, a date after its article.
TEST(FrenchReadings, NoticesAddressesAndReports) {
  expect_readings(
      french(),
      {
          {"Buvez 1,5 l d'eau, comptez 1 h \xC2\xBD de route, 2 tasses \xC2\xBD de farine et 2,5 "
           "kg.",
           "buvez un litre et demi d'eau | comptez une heure et demie de route | deux tasses et "
           "demie "
           "de farine et deux virgule cinq kilogrammes ||"},
          {"Suivez @mairiedelyon ou servicepublic.fr.",
           "suivez arobase mairie de lyon ou service public point f r ||"},
          {"Il a recouru \xC3\xA0 l'art. 49.3 ; la version 2.0.",
           "il a recouru \xE0 l'article quarante neuf trois | la version deux point z\xE9ro ||"},
          {"Il a termin\xC3\xA9 81e, le 91e et le 201e ; \xC3\xA0 9 h 01 ; 23 kg max. ; app. 21.",
           "il a termin\xE9 quatre vingt uni\xE8me | le quatre vingt onzi\xE8me et le deux cent "
           "uni\xE8me | \xE0 neuf heures une | vingt trois kilogrammes maximum | appartement vingt "
           "et "
           "un ||"},
          {"Num\xC3\xA9ro vert : 0 800 12 34 56 ; le terminal 2E, le 2e \xC3\xA9tage.",
           "num\xE9ro vert | z\xE9ro huit cents | douze | trente quatre | cinquante six | le "
           "terminal "
           "deux e | le deuxi\xE8me \xE9tage ||"},
          {"Livraison en 48h chrono, pendant 1 h. Ouvert 7J/7. Je recommande.5/5",
           "livraison en quarante huit heures chrono | pendant une heure || ouvert sept jours sur "
           "sept || je recommande || cinq sur cinq"},
          {"Qt\xC3\xA9:3 ; 89 \xE2\x82\xAC/nuit, petit-d\xC3\xA9j. inclus ; 950 \xE2\x82\xAC/mois "
           "CC",
           "quantit\xE9 | trois | quatre vingt neuf euros par nuit | petit d\xE9jeuner inclus | "
           "neuf "
           "cent cinquante euros par mois charges comprises"},
          {"ON A GAGN\xC3\x89 !!! OUVERT 7J/7 DE 8H \xC3\x80 20H",
           "on a gagn\xE9 || ouvert sept jours sur sept de huit heures \xE0 vingt heures"},
          {"L\xE2\x80\x99"
           "ann\xC3\xA9"
           "e 2024-2025, le v\xC3\xA9lo est tjs dispo.",
           "l'ann\xE9"
           "e deux mille vingt quatre deux mille vingt cinq | le v\xE9lo est toujours "
           "dispo ||"},
          {"Les lun., mer. et ven., libre au 1er sept. ; il a sept ans. Ouiii, trooop bien !",
           "les lundi | mercredi et vendredi | libre au premier septembre | il a sept ans || oui | "
           "trop bien ||"},
          {"Vent du SO 20 km/h, rafales de NE ; le SO du club. Tarif : 15 \xE2\x82\xAC/20 "
           "\xE2\x82\xAC.",
           "vent du sud ouest vingt kilom\xE8tres heure | rafales de nord est | le s o du club || "
           "tarif | quinze euros ou vingt euros ||"},
          {"Nous avons plant\xC3\xA9 61 tulipes et 1 carafe.",
           "nous avons plant\xE9 soixante et une tulipes et une carafe ||"},
          {"L'accident a fait 201 victimes ; prix : 19,99 \xE2\x82\xAC TTC.",
           "l'accident a fait deux cent une victimes | prix | dix neuf euros quatre vingt dix neuf "
           "toutes taxes comprises ||"},
          {"4, ch. des Vignes, r\xC3\xA9s. Les Pins, ZA du Moulin",
           "quatre | chemin des vignes | r\xE9sidence les pins | zone d'activit\xE9s du moulin"},
          {"R\xC3\xA9soudre x\xC2\xB2 \xE2\x88\x92 1 = 0.",
           "r\xE9soudre x au carr\xE9 moins un \xE9gale z\xE9ro ||"},
          {"Clovis (v. 466-511)", "clovis | vers quatre cent soixante six \xE0 cinq cent onze |"},
          {"R\xC3\xA9union du CSE le 3/10 \xC3\xA0 14h ; il a eu 3/10 \xC3\xA0 sa dict\xC3\xA9"
           "e.",
           "r\xE9union du c s e le trois octobre \xE0 quatorze heures | il a eu trois sur dix \xE0 "
           "sa dict\xE9"
           "e ||"},
          {"RDV \xC3\xA0 8 h 15. S.V.P. ne pas stationner.",
           "rendez vous \xE0 huit heures quinze || s'il vous pla\xEEt ne pas stationner ||"},
          {"Max. 28 \xC2\xB0"
           "C, min. 16 \xC2\xB0"
           "C, 20 min.",
           "maximum vingt huit degr\xE9s celsius | minimum seize degr\xE9s celsius | vingt minutes "
           "||"},
          {"Les travaux co\xC3\xBBteront 1,5 million d'euros, pas 3,5 milliards.",
           "les travaux co\xFBteront un million et demi d'euros | pas trois virgule cinq milliards "
           "||"},
          {"Le n\xC2\xB0"
           "1 des ventes et le n\xC2\xB0 5.",
           "le num\xE9ro un des ventes et le num\xE9ro cinq ||"},
      });
}

TEST(SpanishDutchReadings, OneAndGender) {
  expect_readings(
      spanish(),
      {
          {"tengo 1 gato y 1 casa", "tengo un gato y una casa"},
          {"21 personas, 21 libros, 31 problemas",
           "veintiuna personas | veinti\xFAn libros | treinta y un problemas"},
          {"1 de ellos y el n\xC3\xBAmero 1", "uno de ellos y el n\xFAmero uno"},
          {"el 1 de mayo y el 21 de marzo", "el uno de mayo y el veintiuno de marzo"},
          {"a la 1:00 y a las 14:30 h", "a la una y a las catorce treinta"},
          {"Felipe II y Alfonso XIII, cap\xC3\xADtulo I",
           "felipe segundo y alfonso trece | cap\xEDtulo uno"},
          {"1 \xE2\x82\xAC y 21 km", "un euro y veinti\xFAn kil\xF3metros"},
          {"caduca el 15/08/2024, 4 de sept. 2021",
           "caduca el quince de agosto de dos mil veinticuatro | cuatro de septiembre dos mil "
           "veintiuno"},
          {"a las 7:05, el 3er piso, qued\xC3\xB3 1.\xC2\xAA, el 2.\xC2\xBA izda.",
           "a las siete cero cinco | el tercer piso | qued\xF3 primera | el segundo izquierda"},
          {"Isabel II en el siglo XXI", "isabel segunda en el siglo veintiuno"},
          {"mide 1,75 m y 1,5 m", "mide un metro setenta y cinco y uno coma cinco metros"},
          {"al 912345678 o al 91 234 56 78, 28014 Madrid",
           "al nueve uno dos tres cuatro cinco seis siete ocho o al nueve uno dos tres cuatro "
           "cinco seis siete ocho | dos ocho cero uno cuatro madrid"},
          {"xq no vienes", "por qu\xE9 no vienes"},
      });
  expect_readings(
      dutch(),
      {
          {"1 kat en 21 honden", "\xE9\xE9n kat en eenentwintig honden"},
          {"op 1 januari om 14:30", "op \xE9\xE9n januari om veertien uur dertig"},
          {"Willem II", "willem de tweede"},
          {"in 1984 en 1648, 1250 pagina's",
           "in negentienhonderdvierentachtig en zestienhonderdachtenveertig | "
           "twaalfhonderdvijftig pagina's"},
          {"1.250 pagina's", "twaalfhonderdvijftig pagina's"},
          {"1,5 liter, 2,5 uur en 1\xBD theelepel",
           "anderhalve liter | twee\xEBnhalf uur en anderhalve theelepel"},
          {"\xBE van de kiezers, \xBD l bouillon",
           "driekwart van de kiezers | een halve liter bouillon"},
          {"in de XVIIe eeuw; Ajax won met 3-1",
           "in de zeventiende eeuw | ajax won met drie \xE9\xE9n"},
          {"om 18.30 uur, van 9.00-17.00 uur",
           "om achttien uur dertig | van negen tot zeventien uur"},
          {"op za 12 oktober. Op de markt", "op zaterdag twaalf oktober || op de markt"},
          {"bel 020-1234567, 1012 LG Amsterdam",
           "bel nul twee nul \xE9\xE9n twee drie vier vijf zes zeven | tien twaalf l g amsterdam"},
          {"t.a.v. de afdeling, z.s.m.", "ter attentie van de afdeling | zo spoedig mogelijk"},
      });
}

TEST(TextEncoding, Utf8IsComposedAndTransliteratedIntoTheVoiceEncoding) {
  const Normaliser ascii(TextLanguage::english, VoiceEncoding::ascii, nullptr);
  expect_readings(ascii, {
                             {"caf\xC3\xA9 and cafe\xCC\x81", "cafe and cafe"},  // composed or not
                             {"don\xE2\x80\x99t \xE2\x80\x9Cquote\xE2\x80\x9D", "don't quote"},
                             {"\xEF\xAC\x81nal", "final"},  // the fi ligature
                             {"caf\xE9", "cafe"},           // Latin-1 bytes
                             {"\xCE\xB1\xCE\xB2", "ab"},    // Greek in Latin letters
                         });
  expect_readings(french(), {
                                {"\xC3\x89"
                                 "cole et \xC3\x89"
                                 "COLE",
                                 "\xE9"
                                 "cole et \xE9"
                                 "cole"},
                                {"\xC9"
                                 "cole",
                                 "\xE9"
                                 "cole"},                  // Latin-1 as it comes
                                {"c\xC5\x93ur", "coeur"},  // no oe in Latin-1
                                {"le gar\xC3\xA7on a mang\xC3\xA9", "le gar\xE7on a mang\xE9"},
                                {"\xC2\xAB Bonjour \xC2\xBB", "bonjour"},
                            });
}

TEST(TextStagePieces, EveryPieceStaysWithinItsLineWhateverTheBytes) {
  std::string hostile;
  for (int i = 0; i < 256; ++i) hostile += static_cast<char>(i);
  const std::string cases[] = {
      hostile,
      std::string(5000, '9'),
      std::string(3000, '.') + "a",
      "\xF0\x9F\x98\x80 \xE2\x82\xAC \xE2\x80\xA6 \xC3",
      std::string(1000, '\\'),
      "1/0/0 0:0:0 -$-1 #-# 1e99999 10000000000000000000000",
  };
  // Long runs of what a reading looks ahead into: each atom of the run must
  // not make a reading look at all the rest of it again.
  std::vector<std::string> runs;
  for (const char* unit : {"1-", "ab1.", "a/", "a.", "1.", "a'", "1x", "(", "$1", "A. "}) {
    std::string run;
    while (run.size() < 200000) run += unit;
    runs.push_back(run);
  }
  std::vector<std::string> all(std::begin(cases), std::end(cases));
  all.insert(all.end(), runs.begin(), runs.end());
  for (const Normaliser* stage : {&english(), &french()}) {
    for (const std::string& line : all) {
      SpokenText pieces;
      stage->read(line, pieces);
      std::size_t words = 0;
      for (const SpokenPiece& piece : pieces) {
        EXPECT_LE(piece.begin, piece.end);
        EXPECT_LE(piece.end, line.size());
        words += piece.words.size();
      }
      // Output grows with the input, never beyond a bound of it.
      EXPECT_LE(words, 40 * line.size() + 64) << line.substr(0, 40);
    }
  }
}

}  // namespace
