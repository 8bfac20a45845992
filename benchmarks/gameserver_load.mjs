// Many players on one game-server stand-in, driven by the official JavaScript client over loopback: they make teams,
// join them, chat in their channels, ask teammates for free play and give it, and send their scores to the world's
// board, which already holds `boardRows` other players, for a bounded time. It counts every chat message that a
// teammate should have heard and did not, and how long each answer took.
//
//   node --experimental-websocket gameserver_load.mjs [players] [teams] [seconds] [boardRows] [--check]
//
// Prints one JSON object: the latencies in milliseconds, those of the scores and the board's reads apart, the
// messages lost, and the counts of what was done. With --check it fails when a message was lost, a request failed or
// more keys were collected than given; how fast the answers came is only reported.
import { spawnSync } from "node:child_process";
import { readdirSync } from "node:fs";
import { join } from "node:path";
import { startStandIns } from "../tests/conformance/gameserver/stand_ins.mjs";

globalThis.window ??= globalThis;

const numbers = process.argv.slice(2).filter((argument) => !argument.startsWith("--")).map(Number);
const [players = 200, teams = 20, seconds = 120, boardRows = 100000] = numbers;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

const standIns = await startStandIns();
const client = standIns.clientFor(standIns.pair.production);

// The world's board is filled in the production instance's database before anyone plays, far faster than through the
// client; the stand-in is idle meanwhile, and reads the rows at its next call.
const database = readdirSync(standIns.folder, { recursive: true }).find((file) => file.endsWith("stand_in_gameserver.db"));
const seeded = spawnSync("python3", ["-c", `
import random, sqlite3, sys, time, uuid
rows, now = int(sys.argv[2]), int(time.time())
db = sqlite3.connect(sys.argv[1], timeout=30)
with db:
    db.execute("INSERT OR IGNORE INTO leaderboards (id, sort_order, operator, create_time) VALUES ('GLOBAL', 1, 1, ?)", (now,))
    db.executemany(
        "INSERT INTO records (leaderboard_id, owner_id, username, score, subscore, num_score, metadata, create_time, update_time) "
        "VALUES ('GLOBAL', ?, ?, ?, ?, 1, '{}', ?, ?)",
        ((str(uuid.uuid4()), f"seed{n}", random.randint(1, 10000), random.randint(0, 30000), now - n, now - n) for n in range(rows)))
`, join(standIns.folder, database), String(boardRows)], { stdio: ["ignore", "inherit", "inherit"] });
if (seeded.status !== 0) throw new Error("the world's board could not be filled");

const latencies = [];
const boardLatencies = [];
const failures = {};
async function timed(kind, call, kept = latencies) {
  const start = performance.now();
  try {
    return await call();
  } catch (error) {
    failures[kind] = (failures[kind] ?? 0) + 1;
    return undefined;
  } finally {
    const taken = performance.now() - start;
    latencies.push(taken);
    if (kept !== latencies) kept.push(taken);
  }
}

// Everyone signs in, the first of each team makes it, the rest join; then all hold their team's channel.
const people = [];
for (let at = 0; at < players; ++at) {
  const session = await timed("sign-in", () => client.authenticateDevice(`load-${process.pid}-${at}`, true));
  people.push({ at, session, team: at % teams, heard: new Set() });
}
const teamIds = [];
for (let team = 0; team < teams; ++team) {
  const founder = people[team];
  const created = await timed("create", () => client.rpc(founder.session, "GroupCreationWithValues", {
    metadata: { score: 0, min_level: 0 }, user_id: founder.session.user_id, name: `Load team ${team}`, lang: "ENGLISH",
    description: "", avatar_url: "1", open: true, maxMemberCount: 50,
  }));
  teamIds.push(created.payload.id);
}
await Promise.all(people.filter((p) => p.at >= teams).map((p) => timed("join", () => client.joinGroup(p.session, teamIds[p.team]))));
for (const person of people) {
  person.socket = client.createSocket(false, false);
  person.socket.onchannelmessage = (message) => {
    if (message.code === 0) person.heard.add(message.message_id);
  };
  await person.socket.connect(person.session, true);
  person.channel = await timed("join channel", () => person.socket.joinChat(teamIds[person.team], 3, true, false));
}

// Each player acts about once a second until the time is up. Free play goes as the game sends it: the request in the
// owner's storage and in the team chat, the key by "KeySending" and a help message, and the owner's claim written at
// the version it read, so that a key that came meanwhile is never written over.
const sent = [];
const counts = { chat: 0, ask: 0, give: 0, keysGiven: 0, collect: 0, keysCollected: 0, claimClashes: 0, scores: 0 };
const end = performance.now() + seconds * 1000;
const two = (n) => String(n).padStart(2, "0");
const timestamp = (d) =>
  `${two(d.getUTCDate())}/${two(d.getUTCMonth() + 1)}/${d.getUTCFullYear()} ${two(d.getUTCHours())}:${two(d.getUTCMinutes())}:${two(d.getUTCSeconds())}`;
const storageId = (person) => ({ collection: "glimmerdrop", key: "freePlayRequest", user_id: person.session.user_id });

async function ask(person, channelId, teamId) {
  ++counts.ask;
  const request = {
    timestamp: timestamp(new Date()), messageId: "", ownerId: person.session.user_id, ownerDisplayName: `Player ${person.at}`,
    teamId, claimedCount: 0, helperIds: [],
  };
  const ack = await timed("ask chat", () => person.socket.writeChatMessage(channelId, request));
  if (!ack) return;
  sent.push({ id: ack.message_id, team: person.team, from: person.at });
  request.messageId = ack.message_id;
  await timed("ask", () => client.writeStorageObjects(person.session, [{ collection: "glimmerdrop", key: "freePlayRequest", value: request }]));
  await timed("ask update", () => person.socket.updateChatMessage(channelId, request.messageId, request));
}

async function give(person, channelId, teamId) {
  ++counts.give;
  const open = await timed("requests", () => client.rpc(person.session, "GroupDistributeFreePlay", { groupId: teamId }));
  const other = open?.payload.requests.find((r) => r.ownerId !== person.session.user_id && !r.helperIds.includes(person.session.user_id));
  if (!other) return;
  const answer = await timed("give", () => client.apiClient.rpcFunc(person.session.token, "KeySending", JSON.stringify({ ownerId: other.ownerId })));
  if (answer?.payload !== "success") return;
  ++counts.keysGiven;
  const help = { timestamp: timestamp(new Date()), helperId: person.session.user_id, recipientId: other.ownerId };
  const ack = await timed("give chat", () => person.socket.writeChatMessage(channelId, help));
  if (ack) sent.push({ id: ack.message_id, team: person.team, from: person.at });
}

async function collect(person) {
  ++counts.collect;
  const read = await timed("collect read", () => client.readStorageObjects(person.session, { object_ids: [storageId(person)] }));
  const stored = read?.objects?.[0];
  if (!stored) return;
  const request = stored.value;
  const keys = request.helperIds.length - request.claimedCount;
  if (keys < 1) return;
  request.claimedCount = request.helperIds.length;
  try {
    await client.writeStorageObjects(person.session, [
      { collection: "glimmerdrop", key: "freePlayRequest", value: request, version: stored.version },
    ]);
    counts.keysCollected += keys;
  } catch {
    ++counts.claimClashes;
  }
}

// As the game sends a won level: the region's board and the world's, then the world's board around the player.
async function score(person) {
  ++counts.scores;
  const level = 20 + Math.floor(Math.random() * 5000);
  await timed("score", () => client.rpc(person.session, "rpc_write_record", {
    leaderboardId: "ENGLISH", userId: person.session.user_id, score: level, subScore: level * 3, metadata: null,
  }), boardLatencies);
  await timed("board", () => client.listLeaderboardRecords(person.session, "GLOBAL", [person.session.user_id], 100), boardLatencies);
}

async function play(person) {
  const channelId = person.channel.id;
  const teamId = teamIds[person.team];
  while (performance.now() < end) {
    await sleep(500 + Math.random() * 1000);
    const roll = Math.random();
    if (roll < 0.5) {
      ++counts.chat;
      const ack = await timed("chat", () => person.socket.writeChatMessage(channelId, { text: `hello ${counts.chat}` }));
      if (ack) sent.push({ id: ack.message_id, team: person.team, from: person.at });
    } else if (roll < 0.6) {
      await ask(person, channelId, teamId);
    } else if (roll < 0.8) {
      await give(person, channelId, teamId);
    } else if (roll < 0.9) {
      await collect(person);
    } else {
      await score(person);
    }
  }
}
await Promise.all(people.map(play));

const countLost = () => {
  let missing = 0;
  for (const message of sent) {
    for (const person of people) {
      if (person.team === message.team && !person.heard.has(message.id)) ++missing;
    }
  }
  return missing;
};
// The last messages may still be on their way to some teammates: a message counts as lost only when it has not come
// within half a minute, however slowly a loaded machine delivers.
let lost = countLost();
for (const giveUp = performance.now() + 30000; lost > 0 && performance.now() < giveUp; lost = countLost()) await sleep(100);
for (const person of people) person.socket.disconnect(false);
standIns.stop();

const percentile = (all, p) => all.sort((a, b) => a - b)[Math.min(all.length - 1, Math.floor((p / 100) * all.length))];
console.log(JSON.stringify({
  players, teams, seconds, boardRows, requests: latencies.length, counts, messagesSent: sent.length, messagesLost: lost,
  failures, p50: percentile(latencies, 50), p99: percentile(latencies, 99), max: latencies.at(-1),
  boardRequests: boardLatencies.length, boardP50: percentile(boardLatencies, 50), boardP99: percentile(boardLatencies, 99),
}));
// A key is collected at most once: more collected than given would be one counted twice.
const overCollected = counts.keysCollected > counts.keysGiven;
process.exit(process.argv.includes("--check") && (lost > 0 || overCollected || Object.keys(failures).length > 0) ? 1 : 0);
