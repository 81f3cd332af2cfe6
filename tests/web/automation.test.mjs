// The automation's commands from the page: one line in, one answer line out, and a bad line
// changes nothing.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { openPhone, startBrowser } from "./phone.mjs";

let run;
before(async () => (run = await startBrowser()));
after(() => run.close());

test("window.ashenCommand answers every line and refuses bad ones without harm", async () => {
    const phone = await openPhone(run);
    const ask = (line) => phone.page.evaluate((text) => JSON.parse(window.ashenCommand(text)), line);
    const cases = [
        ['{"op":"click","path":"StartScene/Languages/English","id":7}', { ok: true, id: 7 }],
        ["not json", { ok: false }],
        ['{"op":"dance"}', { ok: false }],
        ['{"op":"tick","count":-1}', { ok: false }],
        [`{"op":"type","path":"x","text":"${"я".repeat(3_000_000)}"}`,
         { ok: false, error: "line longer than 1048576 bytes" }],
    ];
    for (const [line, expected] of cases) {
        const answer = await ask(line);
        for (const [member, value] of Object.entries(expected)) {
            assert.deepEqual(answer[member], value, `${line.slice(0, 60)}: ${JSON.stringify(answer).slice(0, 200)}`);
        }
    }
    assert.equal((await ask('{"op":"screen"}')).scene, "HeroScene", "the game went on");
    // Read as --headless reads its lines: a NUL is refused, a blank line and every line
    // after quit get no answer.
    const raw = (line) => phone.page.evaluate((text) => window.ashenCommand(text), line);
    assert.match(await raw('{"op":"tick"}\u0000{"op":"quit"}'), /a NUL byte at byte 14/);
    assert.equal(await raw("  \r"), "");
    assert.equal((await ask('{"op":"quit"}')).ok, true);
    assert.equal(await raw('{"op":"screen"}'), "");
    assert.deepEqual(phone.failures, []);
    await phone.close();
});
