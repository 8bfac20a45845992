// Many players on one game-server stand-in, driven by the official JavaScript client over loopback: they make teams,
// join them, chat in their channels, ask teammates for free play and give it, for a bounded time. It counts every
// chat message that a teammate should have heard and did not, and how long each answer took.
//
//   node --experimental-websocket gameserver_load.mjs [players] [teams] [seconds] [--check]
//
// Prints one JSON object: the latencies in milliseconds, the messages lost, and the counts of what was done. With
// --check it fails when a message was lost, a request failed or more keys were collected than given; how fast the
// answers came is only reported.
import { startStandIns } from "../tests/conformance/gameserver/stand_ins.mjs";

globalThis.window ??= globalThis;

const [players, teams, seconds] = [Number(process.argv[2] ?? 200), Number(process.argv[3] ?? 20), Number(process.argv[4] ?? 120)];
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

const standIns = await startStandIns();
const client = standIns.clientFor(standIns.pair.production);

const latencies = [];
const failures = {};
async function timed(kind, call) {
  const start = performance.now();
  try {
    return await call();
  } catch (error) {
    failures[kind] = (failures[kind] ?? 0) + 1;
    return undefined;
  } finally {
    latencies.push(performance.now() - start);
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
const counts = { chat: 0, ask: 0, give: 0, keysGiven: 0, collect: 0, keysCollected: 0, claimClashes: 0 };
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
    } else if (roll < 0.85) {
      await give(person, channelId, teamId);
    } else {
      await collect(person);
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

latencies.sort((a, b) => a - b);
const percentile = (p) => latencies[Math.min(latencies.length - 1, Math.floor((p / 100) * latencies.length))];
console.log(JSON.stringify({
  players, teams, seconds, requests: latencies.length, counts, messagesSent: sent.length, messagesLost: lost, failures,
  p50: percentile(50), p99: percentile(99), max: latencies.at(-1),
}));
// A key is collected at most once: more collected than given would be one counted twice.
const overCollected = counts.keysCollected > counts.keysGiven;
process.exit(process.argv.includes("--check") && (lost > 0 || overCollected || Object.keys(failures).length > 0) ? 1 : 0);
