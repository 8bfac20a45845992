// Many players on one game-server stand-in, driven by the official JavaScript client over loopback: they make teams,
// join them, chat in their channels, ask teammates for free play and give it, for a bounded time. It counts every
// chat message that a teammate should have heard and did not, and how long each answer took.
//
//   node --experimental-websocket gameserver_load.mjs [players] [teams] [seconds] [--check]
//
// Prints one JSON object: the latencies in milliseconds, the messages lost, and the counts of what was done. With
// --check it fails when a message was lost or a request failed; how fast the answers came is only reported.
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { join } from "node:path";

const require = createRequire(join(process.env.GLIMMER_NODE_MODULES, "index.js"));
const { Client } = require("@heroiclabs/nakama-js");
globalThis.window ??= globalThis;

const [players, teams, seconds] = [Number(process.argv[2] ?? 200), Number(process.argv[3] ?? 20), Number(process.argv[4] ?? 120)];
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

const folder = mkdtempSync(join(tmpdir(), "gameserver-load-"));
const home = { XDG_DATA_HOME: folder, XDG_STATE_HOME: folder, XDG_CACHE_HOME: folder };
const services = spawn(process.env.GLIMMER_SERVICES, [], { env: { ...process.env, ...home }, stdio: ["ignore", "pipe", "inherit"] });
let printed = "";
const published = await new Promise((resolve, reject) => {
  services.on("exit", (code) => reject(new Error(`the stand-ins ended with ${code}`)));
  services.stdout.on("data", (chunk) => {
    printed += chunk;
    try {
      resolve(JSON.parse(printed));
    } catch {}
  });
});
const pair = JSON.parse((await (await fetch(published["remoteConfig.url"])).json()).nakamaModuleDataPair);
const half = pair.production;
const client = new Client(half.serverKey, half.host, String(half.port), false, 7000, true);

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

// Each player acts about once a second until the time is up.
const sent = [];
const counts = { chat: 0, ask: 0, give: 0 };
const end = performance.now() + seconds * 1000;
async function play(person) {
  const channelId = person.channel.id;
  const teamId = teamIds[person.team];
  while (performance.now() < end) {
    await sleep(500 + Math.random() * 1000);
    const roll = Math.random();
    if (roll < 0.6) {
      ++counts.chat;
      const ack = await timed("chat", () => person.socket.writeChatMessage(channelId, { text: `hello ${counts.chat}` }));
      if (ack) sent.push({ id: ack.message_id, team: person.team, from: person.at });
    } else if (roll < 0.8) {
      ++counts.ask;
      const request = { teamId, ownerId: person.session.user_id, helperIds: [], time: Date.now() };
      await timed("ask", () => client.writeStorageObjects(person.session, [
        { collection: "glimmerdrop", key: "freePlayRequest", value: request, permission_read: 2, permission_write: 1 },
      ]));
      const ack = await timed("ask chat", () => person.socket.writeChatMessage(channelId, { freePlayRequest: request }));
      if (ack) sent.push({ id: ack.message_id, team: person.team, from: person.at });
    } else {
      ++counts.give;
      const open = await timed("requests", () => client.rpc(person.session, "GroupDistributeFreePlay", { groupId: teamId }));
      const other = open?.payload.requests.find((r) => r.ownerId !== person.session.user_id);
      if (other) {
        await timed("give", () => client.apiClient.rpcFunc(person.session.token, "KeySending", JSON.stringify({ ownerId: other.ownerId })));
      }
    }
  }
}
await Promise.all(people.map(play));
await sleep(2000);

let lost = 0;
for (const message of sent) {
  for (const person of people) {
    if (person.team === message.team && !person.heard.has(message.id)) ++lost;
  }
}
for (const person of people) person.socket.disconnect(false);
services.kill();
rmSync(folder, { recursive: true, force: true });

latencies.sort((a, b) => a - b);
const percentile = (p) => latencies[Math.min(latencies.length - 1, Math.floor((p / 100) * latencies.length))];
console.log(JSON.stringify({
  players, teams, seconds, requests: latencies.length, counts, messagesSent: sent.length, messagesLost: lost, failures,
  p50: percentile(50), p99: percentile(99), max: latencies.at(-1),
}));
process.exit(process.argv.includes("--check") && (lost > 0 || Object.keys(failures).length > 0) ? 1 : 0);
