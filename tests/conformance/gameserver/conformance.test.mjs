// The game server stand-in, as the official JavaScript client sees it: every call that the game makes, through the
// client's own methods where they can carry it.
//
// The client's quirks that this works around:
// - It refreshes a session before any call when the session has less than five minutes to live, so the stand-in's
//   tokens live longer; `sessionRefresh` always sends `"vars":{}`, which wipes the vars of the session.
// - It decodes the token's claims with the standard Base64 alphabet, dropping "-" and "_": the stand-in keeps them
//   out of the claims.
// - `listUserGroups(session, userId, state, limit)` puts the state where the limit goes and the other way round.
// - `promoteGroupUsers` resolves to the server's `{}` where its neighbours resolve to true.
// - `rpc` parses every payload as JSON, and "KeySending" answers the bare word "success": that one goes through
//   `apiClient.rpcFunc`.
import { createServer, request as httpRequest } from "node:http";
import { connect } from "node:net";
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { nakama, startStandIns } from "./stand_ins.mjs";

const { Client, Session } = nakama;

// Facebook as the real server asks it: whose token is this, and who are the friends.
const facebook = {
  "fb-token-alice": { id: "1000001", name: "Alice", friends: ["1000002"] },
  "fb-token-bob": { id: "1000002", name: "Bob", friends: ["1000001"] },
};
const graph = createServer((request, response) => {
  const url = new URL(request.url, "http://graph");
  const person = facebook[url.searchParams.get("access_token")];
  response.setHeader("Content-Type", "application/json");
  if (!person) {
    response.statusCode = 400;
    response.end(JSON.stringify({ error: { message: "Invalid OAuth access token.", type: "OAuthException", code: 190 } }));
  } else if (url.pathname === "/me/friends") {
    response.end(JSON.stringify({ data: person.friends.map((id) => ({ id })) }));
  } else {
    response.end(JSON.stringify({ id: person.id, name: person.name, picture: { data: { url: `http://pictures/${person.id}.png` } } }));
  }
});

let standIns, pair, production, test_;

async function startServices() {
  await new Promise((resolve) => graph.listen(0, "127.0.0.1", resolve));
  standIns = await startStandIns({ "gameServerStandIn.facebookGraphUrl": `http://127.0.0.1:${graph.address().port}` });
  pair = standIns.pair;
  production = standIns.clientFor(pair.production);
  test_ = standIns.clientFor(pair.test);
}

async function rejection(promise) {
  try {
    await promise;
  } catch (response) {
    return { status: response.status, body: await response.json() };
  }
  assert.fail("the call was not refused");
}

const claimsOf = (session) => JSON.parse(Buffer.from(session.token.split(".")[1], "base64url").toString());
let deviceNumber = 0;
const newDevice = () => `conformance-device-${++deviceNumber}-${process.pid}`;

before(startServices);
after(() => {
  standIns?.stop();
  graph.close();
});

describe("start-up", () => {
  test("the remote configuration names both instances, out of maintenance", () => {
    for (const half of [pair.production, pair.test]) {
      assert.equal(half.isMaintenance, false);
      assert.equal(half.host, "127.0.0.1");
      assert.equal(half.scheme, "http");
      assert.equal(half.serverKey, "defaultkey");
    }
    assert.notEqual(pair.production.port, pair.test.port);
  });

  test("the two instances keep their accounts apart", async () => {
    const device = newDevice();
    const there = await production.authenticateDevice(device, true);
    const here = await test_.authenticateDevice(device, true);
    assert.ok(there.created && here.created);
    assert.notEqual(there.user_id, here.user_id);
    assert.equal((await rejection(test_.getAccount(there))).status, 401);
  });
});

describe("sessions", () => {
  test("a device account is made once, and not at all without create", async () => {
    const device = newDevice();
    const first = await production.authenticateDevice(device, true);
    assert.equal(first.created, true);
    const again = await production.authenticateDevice(device, true);
    assert.equal(again.created, false);
    assert.equal(again.user_id, first.user_id);
    assert.ok(again.expires_at - Date.now() / 1000 > 300, "tokens outlive the client's refresh margin");

    const missing = await rejection(production.authenticateDevice(newDevice(), false));
    assert.deepEqual([missing.status, missing.body.code, missing.body.message], [404, 5, "User account not found."]);
    const short = await rejection(production.authenticateDevice("short", true));
    assert.deepEqual([short.status, short.body.code], [400, 3]);
  });

  test("the server key is checked", async () => {
    const stranger = new Client("not-the-key", pair.production.host, String(pair.production.port), false);
    const refused = await rejection(stranger.authenticateDevice(newDevice(), true));
    assert.deepEqual([refused.status, refused.body.code, refused.body.message], [401, 16, "Server key invalid"]);
  });

  test("the client reads the token's claims offline, and restores a stored one", async () => {
    const session = await production.authenticateDevice(newDevice(), true, "Zed>of?theWay~", { isFacebook: "true" });
    assert.equal(session.username, "Zed>of?theWay~");
    assert.deepEqual(session.vars, { isFacebook: "true" });
    const restored = Session.restore(session.token, session.refresh_token);
    assert.equal(restored.user_id, session.user_id);
    assert.equal(restored.isexpired(Date.now() / 1000), false);
    assert.equal((await production.getAccount(restored)).user.id, session.user_id);
  });

  test("a refresh gives new tokens, and the client's empty vars wipe the old ones", async () => {
    const session = await production.authenticateDevice(newDevice(), true, undefined, { isFacebook: "true" });
    const old = session.token;
    // The client renews the session in place.
    const refreshed = await production.sessionRefresh(session);
    assert.notEqual(refreshed.token, old);
    assert.equal(refreshed.user_id, session.user_id);
    assert.equal(claimsOf(refreshed).vrs, undefined);
    assert.equal((await production.getAccount(refreshed)).user.id, session.user_id);

    const bad = new Session(old, old, false);
    const refused = await rejection(production.sessionRefresh(bad));
    assert.deepEqual([refused.status, refused.body.message], [401, "Refresh token invalid or expired."]);
  });

  test("the test account signs in by e-mail and password", async () => {
    const made = await test_.authenticateEmail("tester@glimmerdrop.example", "thirteenchars", true);
    assert.equal(made.created, true);
    const again = await test_.authenticateEmail("tester@glimmerdrop.example", "thirteenchars", false);
    assert.equal(again.user_id, made.user_id);
    const wrong = await rejection(test_.authenticateEmail("tester@glimmerdrop.example", "not-the-password", false));
    assert.deepEqual([wrong.status, wrong.body.code, wrong.body.message], [401, 16, "Invalid credentials."]);
    const unknown = await rejection(test_.authenticateEmail("nobody@glimmerdrop.example", "thirteenchars", false));
    assert.deepEqual([unknown.status, unknown.body.code], [404, 5]);
  });

  test("an unknown Facebook player links the device account, then signs in with Facebook", async () => {
    const vars = { isFacebook: "true" };
    const unknown = await rejection(production.authenticateFacebook("fb-token-alice", false, undefined, true, vars));
    assert.deepEqual([unknown.status, unknown.body.code], [404, 5]);

    const device = await production.authenticateDevice(newDevice(), true);
    assert.equal(await production.linkFacebook(device, { token: "fb-token-alice" }), true);
    const alice = await production.authenticateFacebook("fb-token-alice", false, undefined, true, vars);
    assert.equal(alice.user_id, device.user_id);
    assert.deepEqual(alice.vars, vars);

    const taken = await rejection(production.linkFacebook(await production.authenticateDevice(newDevice(), true), { token: "fb-token-alice" }));
    assert.deepEqual([taken.status, taken.body.code], [409, 6]);
    const forged = await rejection(production.authenticateFacebook("fb-token-mallory", true, undefined, true, vars));
    assert.deepEqual([forged.status, forged.body.message], [401, "Could not authenticate Facebook profile."]);

    // Bob is new: made from his Facebook profile, and befriended with Alice by the friends import.
    const bob = await production.authenticateFacebook("fb-token-bob", true, undefined, true, vars);
    assert.equal(bob.created, true);
    const friends = await production.listFriends(bob);
    assert.deepEqual(friends.friends.map((friend) => friend.user.id), [alice.user_id]);
    assert.equal(friends.friends[0].state, 0);
    const { users } = await production.getUsers(alice, [bob.user_id]);
    assert.equal(users[0].display_name, "Bob");
    assert.equal(users[0].facebook_id, "1000002");
  });
});

describe("account and users", () => {
  test("the account shows its user and device, and takes a new display name", async () => {
    const device = newDevice();
    const session = await production.authenticateDevice(device, true);
    let account = await production.getAccount(session);
    assert.equal(account.user.id, session.user_id);
    assert.equal(account.user.username, session.username);
    assert.deepEqual(account.devices.map((d) => d.id), [device]);

    assert.equal(await production.updateAccount(session, { display_name: "Tüm Ünal" }), true);
    account = await production.getAccount(session);
    assert.equal(account.user.display_name, "Tüm Ünal");
    assert.equal(account.user.username, session.username, "what was not sent stays");

    const other = await production.authenticateDevice(newDevice(), true);
    const taken = await rejection(production.updateAccount(other, { username: session.username }));
    assert.deepEqual([taken.status, taken.body.code], [409, 6]);
    const { users } = await production.getUsers(other, [session.user_id, other.user_id]);
    assert.deepEqual(users.map((u) => u.id).sort(), [session.user_id, other.user_id].sort());
    assert.deepEqual(await production.getUsers(other, ["00000000-0000-4000-8000-000000000000"]), { users: [] });
  });
});

describe("storage", () => {
  test("the player's data is written, read by its owner only, and deleted", async () => {
    const owner = await production.authenticateDevice(newDevice(), true);
    const stranger = await production.authenticateDevice(newDevice(), true);
    const value = { isTestUser: false, hasChangedName: true };
    const acks = await production.writeStorageObjects(owner, [{ collection: "glimmerdrop", key: "playerData", value }]);
    assert.equal(acks.acks[0].key, "playerData");
    assert.match(acks.acks[0].version, /^[0-9a-f]{32}$/);

    const ids = { object_ids: [{ collection: "glimmerdrop", key: "playerData", user_id: owner.user_id }] };
    const read = await production.readStorageObjects(owner, ids);
    assert.deepEqual(read.objects[0].value, value);
    assert.equal(read.objects[0].permission_read, 1);
    assert.deepEqual((await production.readStorageObjects(stranger, ids)).objects, []);

    assert.equal(await production.deleteStorageObjects(owner, { object_ids: [{ collection: "glimmerdrop", key: "playerData" }] }), true);
    assert.deepEqual((await production.readStorageObjects(owner, ids)).objects, []);
  });

  test("a collection or key over 128 characters or with a control character is refused, and so is deleting what no client may write", async () => {
    const owner = await production.authenticateDevice(newDevice(), true);
    for (const [collection, key] of [["glimmerdrop", "k".repeat(129)], ["c".repeat(10000), "key"], ["glimmerdrop", "a\u0000b"]]) {
      const refused = await rejection(production.writeStorageObjects(owner, [{ collection, key, value: {} }]));
      assert.deepEqual([refused.status, refused.body.code], [400, 3]);
    }
    await production.writeStorageObjects(owner, [{ collection: "glimmerdrop", key: "é".repeat(128), value: {} }]);

    await production.writeStorageObjects(owner, [{ collection: "glimmerdrop", key: "sealed", value: { kept: true }, permission_write: 0 }]);
    const refused = await rejection(production.deleteStorageObjects(owner, { object_ids: [{ collection: "glimmerdrop", key: "sealed" }] }));
    assert.deepEqual([refused.status, refused.body.code], [400, 3]);
    const ids = { object_ids: [{ collection: "glimmerdrop", key: "sealed", user_id: owner.user_id }] };
    assert.deepEqual((await production.readStorageObjects(owner, ids)).objects.map((o) => o.value), [{ kept: true }]);
  });
});

describe("leaderboards", () => {
  test("the score reaches the region's board and the world's, ranked, and owners are filtered", async () => {
    const players = [];
    for (const [level, stars] of [[20, 50], [42, 100], [42, 120]]) {
      const session = await production.authenticateDevice(newDevice(), true);
      const payload = { leaderboardId: "DUTCH", userId: session.user_id, score: level, subScore: stars, metadata: null };
      const written = (await production.rpc(session, "rpc_write_record", payload)).payload;
      assert.deepEqual(written.records.map((r) => r.leaderboard_id), ["DUTCH", "GLOBAL"]);
      players.push(session);
    }
    for (const board of ["DUTCH", "GLOBAL"]) {
      const list = await production.listLeaderboardRecords(players[0], board, undefined, 100);
      const mine = list.records.filter((record) => players.some((p) => p.user_id === record.owner_id));
      assert.deepEqual(mine.map((r) => [r.score, r.subscore]), [[42, 120], [42, 100], [20, 50]]);
      assert.equal(mine[0].username, players[2].username);
    }
    const owners = await production.listLeaderboardRecords(players[0], "DUTCH", [players[0].user_id, players[2].user_id], 1);
    assert.equal(owners.records.length, 1);
    assert.deepEqual(owners.owner_records.map((r) => r.owner_id).sort(), [players[0].user_id, players[2].user_id].sort());
    assert.equal(owners.owner_records.find((r) => r.owner_id === players[0].user_id).rank, 3);

    const fresh = await production.listLeaderboardRecords(players[0], "FRESH_TEAM", undefined, 10);
    assert.deepEqual(fresh.records, []);
    const written = await production.writeLeaderboardRecord(players[0], "GLOBAL", { score: 7, subscore: 1 });
    assert.equal(written.owner_id, players[0].user_id);
    const invalid = await rejection(production.listLeaderboardRecords(players[0], "GLOBAL", ["not-a-uuid"], 1));
    assert.deepEqual([invalid.status, invalid.body.message], [400, "One or more owner IDs are invalid."]);
  });

  test("a score is held at the ends of 64 bits rather than wrapped", async () => {
    const player = await production.authenticateDevice(newDevice(), true);
    // The client's own method leaves the operator out and reads scores as numbers: its inner call keeps both.
    const write = (score, operator) =>
      production.apiClient.writeLeaderboardRecord(player.token, "LIMITS", { score, subscore: score, operator });
    const [set, increment, decrement] = [2, 3, 4];
    await write("9223372036854775807", set);
    const raised = await write("1", increment);
    assert.deepEqual([raised.score, raised.subscore], ["9223372036854775807", "9223372036854775807"]);
    await write("-9223372036854775808", set);
    const lowered = await write("1", decrement);
    assert.deepEqual([lowered.score, lowered.subscore], ["-9223372036854775808", "-9223372036854775808"]);
  });
});

describe("teams and the game's functions", () => {
  let owner, member, team;

  before(async () => {
    owner = await production.authenticateDevice(newDevice(), true);
    member = await production.authenticateDevice(newDevice(), true);
    const write = (session, level, stars) =>
      production.rpc(session, "rpc_write_record", { leaderboardId: "ITALIAN", userId: session.user_id, score: level, subScore: stars, metadata: null });
    await write(owner, 60, 150);
    await write(member, 30, 80);
  });

  test("a team is made with its values, found and read back", async () => {
    const created = await production.rpc(owner, "GroupCreationWithValues", {
      metadata: { score: 150, min_level: 0 },
      user_id: owner.user_id,
      name: "Glimmer \"Go\"\nTeam",
      lang: "ITALIAN",
      description: "Tutti",
      avatar_url: "4",
      open: true,
      maxMemberCount: 50,
    });
    team = created.payload;
    assert.equal(team.name, "Glimmer \"Go\"\nTeam");
    assert.equal(team.edge_count, 1);
    assert.equal(team.max_count, 50);
    assert.equal(team.open, true);
    assert.deepEqual(JSON.parse(team.metadata), { score: 150, min_level: 0 });

    assert.deepEqual((await production.rpc(member, "GroupSearching", "%glimmer%")).payload.map((g) => g.id), [team.id]);
    assert.deepEqual((await production.rpc(member, "GroupFiltering", { min: 30, location: "ITALIAN" })).payload.map((g) => g.id), [team.id]);
    assert.deepEqual((await production.rpc(member, "GroupGetById", [team.id])).payload.map((g) => g.avatar_url), ["4"]);
    assert.equal((await production.rpc(member, "GroupCheckBan", team.id)).payload, false);

    const users = await production.listGroupUsers(member, team.id, 0, 1);
    assert.deepEqual(users.group_users.map((u) => [u.user.id, u.state]), [[owner.user_id, 0]]);
    // State and limit swapped, to undo the client's own swap.
    const mine = await production.listUserGroups(owner, owner.user_id, 100, 0);
    assert.deepEqual(mine.user_groups.map((g) => [g.group.id, g.state]), [[team.id, 0]]);
    const named = await production.listGroups(member, "%Glimmer", undefined, 10);
    assert.deepEqual(named.groups.map((g) => g.id), [team.id]);
  });

  test("the team's score, update, record metadata, keys and requests", async () => {
    await production.rpc(owner, "GroupUpdateScore", team.id);
    const teams = await production.listLeaderboardRecords(owner, "ITALIAN_TEAM", undefined, 10);
    assert.deepEqual(teams.records.map((r) => [r.owner_id, r.score]), [[team.id, 150]]);
    assert.deepEqual(teams.records[0].metadata.TeamName, team.name);

    const update = { group_id: team.id, name: "", creator_id: "", lang: "", description: null, avatar_url: "", open: null, metadata: { min_level: 50 }, maxMemberCount: 0 };
    const updated = (await production.rpc(owner, "GroupUpdating", update)).payload;
    assert.equal(updated.description, "Tutti");
    assert.equal(updated.open, true);
    assert.deepEqual(JSON.parse(updated.metadata), { score: 150, min_level: 50 });
    const refused = await rejection(production.rpc(member, "GroupUpdating", update));
    assert.equal(refused.status, 404);
    assert.equal(typeof refused.body.error, "string");

    const metadata = { TeamId: team.id, TeamName: team.name, TeamAvatarIndex: 4, TeamUserRole: "SuperAdmin" };
    await production.rpc(owner, "rpc_update_record_metadata", { userId: owner.user_id, metadata });
    const own = await production.listLeaderboardRecords(owner, "GLOBAL", [owner.user_id]);
    assert.deepEqual(own.owner_records[0].metadata, metadata);

    // "KeySending" answers a bare word, which `rpc` cannot parse.
    const key = await production.apiClient.rpcFunc(member.token, "KeySending", JSON.stringify({ ownerId: owner.user_id }));
    assert.equal(key.payload, "no request");
    const requests = await production.rpc(owner, "GroupDistributeFreePlay", { groupId: team.id });
    assert.deepEqual(requests.payload, { requests: [] });

    // A stored request, as the game writes it, takes the member's key once and is handed to the team; the owner's
    // claim written at an older version is refused, so that a key that came meanwhile survives.
    const request = {
      timestamp: "05/01/2026 12:00:00", messageId: "m-1", ownerId: owner.user_id, ownerDisplayName: "Capo",
      teamId: team.id, claimedCount: 0, helperIds: [],
    };
    await production.joinGroup(member, team.id);
    const written = await production.writeStorageObjects(owner, [{ collection: "glimmerdrop", key: "freePlayRequest", value: request }]);
    const sent = await production.apiClient.rpcFunc(member.token, "KeySending", JSON.stringify({ ownerId: owner.user_id }));
    assert.equal(sent.payload, "success");
    const again = await production.apiClient.rpcFunc(member.token, "KeySending", JSON.stringify({ ownerId: owner.user_id }));
    assert.equal(again.payload, "already sent");
    const open = await production.rpc(member, "GroupDistributeFreePlay", { groupId: team.id });
    assert.deepEqual(open.payload.requests.map((r) => [r.ownerId, r.helperIds]), [[owner.user_id, [member.user_id]]]);
    const stale = await rejection(production.writeStorageObjects(owner, [
      { collection: "glimmerdrop", key: "freePlayRequest", value: { ...request, claimedCount: 1 }, version: written.acks[0].version },
    ]));
    assert.equal(stale.status, 400);
    const read = await production.readStorageObjects(owner, { object_ids: [{ collection: "glimmerdrop", key: "freePlayRequest", user_id: owner.user_id }] });
    await production.writeStorageObjects(owner, [
      { collection: "glimmerdrop", key: "freePlayRequest", value: { ...read.objects[0].value, claimedCount: 1 }, version: read.objects[0].version },
    ]);
    await production.deleteStorageObjects(owner, { object_ids: [{ collection: "glimmerdrop", key: "freePlayRequest" }] });
    await production.leaveGroup(member, team.id);

    const records = await production.rpc(owner, "rpc_get_records", { leaderboardId: "ITALIAN" });
    assert.equal(records.payload.Records[0].Record.owner_id, owner.user_id);
    await production.rpc(owner, "rpc_update_display_name", { userId: owner.user_id, displayName: "Capo" });
    assert.equal((await production.getAccount(owner)).user.display_name, "Capo");

    await production.rpc(owner, "GroupLeaving", { group_id: team.id });
    assert.deepEqual((await production.rpc(owner, "GroupGetById", [team.id])).payload, []);
  });

  test("members join, are asked in, promoted, demoted, kicked and banned", async () => {
    const makeTeam = async (name, open) =>
      (await production.rpc(owner, "GroupCreationWithValues", {
        metadata: { score: 0, min_level: 0 }, user_id: owner.user_id, name, lang: "ITALIAN", description: "",
        avatar_url: "1", open, maxMemberCount: 50,
      })).payload.id;
    const closed = await makeTeam("Closed door", false);
    const statesOf = async (group) =>
      ((await production.listGroupUsers(owner, group)).group_users ?? []).map((u) => [u.user.id, u.state]);

    assert.equal(await production.joinGroup(member, closed), true);
    assert.deepEqual(await statesOf(closed), [[owner.user_id, 0], [member.user_id, 3]]);
    const asked = await production.listUserGroups(member, member.user_id, 100, 3);
    assert.deepEqual(asked.user_groups.map((g) => g.group.id), [closed]);
    assert.equal(await production.addGroupUsers(owner, closed, [member.user_id]), true);
    // Unlike its neighbours, the client's promotion hands back the answer itself, `{}`, not true.
    assert.deepEqual(await production.promoteGroupUsers(owner, closed, [member.user_id]), {});
    assert.deepEqual(await statesOf(closed), [[owner.user_id, 0], [member.user_id, 1]]);
    assert.equal(await production.demoteGroupUsers(owner, closed, [member.user_id]), true);
    assert.equal(await production.kickGroupUsers(owner, closed, []), true);
    const demoteNobody = await rejection(production.demoteGroupUsers(owner, closed, []));
    assert.deepEqual([demoteNobody.status, demoteNobody.body.message], [400, "User IDs must be set."]);
    assert.equal(await production.kickGroupUsers(owner, closed, [member.user_id]), true);
    assert.deepEqual(await statesOf(closed), [[owner.user_id, 0]]);

    const open = await makeTeam("Open door", true);
    assert.equal(await production.joinGroup(member, open), true);
    // A change is refused as a creation would be: a taken name, or fewer places than members.
    const update = { group_id: open, name: "", description: null, open: null, maxMemberCount: 0 };
    const taken = await rejection(production.rpc(owner, "GroupUpdating", { ...update, name: "Closed door" }));
    assert.deepEqual([taken.status, taken.body.code, typeof taken.body.error], [409, 6, "string"]);
    const crowded = await rejection(production.rpc(owner, "GroupUpdating", { ...update, maxMemberCount: 1 }));
    assert.deepEqual([crowded.status, crowded.body.code, typeof crowded.body.error], [400, 3, "string"]);
    assert.equal(await production.banGroupUsers(owner, open, [member.user_id]), true);
    assert.equal((await production.rpc(member, "GroupCheckBan", open)).payload, true);
    assert.equal(await production.leaveGroup(member, closed), true);
    const last = await rejection(production.leaveGroup(owner, open));
    assert.deepEqual([last.status, last.body.message], [400, "Cannot leave group when you are the last superadmin."]);
    const outsider = await rejection(production.kickGroupUsers(member, open, [owner.user_id]));
    assert.deepEqual([outsider.status, outsider.body.code], [404, 5]);
    assert.equal(await production.deleteGroup(owner, open), true);
  });

  test("many players at once", async () => {
    const sessions = await Promise.all(Array.from({ length: 12 }, () => production.authenticateDevice(newDevice(), true)));
    await Promise.all(sessions.map((session, at) =>
      production.rpc(session, "rpc_write_record", { leaderboardId: "CROWD", userId: session.user_id, score: at, subScore: 0, metadata: null })));
    const list = await production.listLeaderboardRecords(sessions[0], "CROWD", undefined, 100);
    assert.equal(list.records.length, 12);
    assert.equal(list.records[0].owner_id, sessions[11].user_id);
  });

  test("an unknown function and a payload that is no string are refused as the server does", async () => {
    const missing = await rejection(production.rpc(owner, "no_such_function", {}));
    assert.deepEqual([missing.status, missing.body.code, missing.body.message], [404, 5, "RPC function not found"]);
    const raw = await fetch(`http://${pair.production.host}:${pair.production.port}/v2/rpc/GroupSearching`, {
      method: "POST",
      headers: { Authorization: `Bearer ${owner.token}`, "Content-Type": "application/json" },
      body: JSON.stringify({ not: "a string" }),
    });
    assert.equal(raw.status, 400);
    assert.equal((await raw.json()).message, "json: cannot unmarshal object into Go value of type string");
  });
});

// The socket: Node 20 has no WebSocket but with --experimental-websocket, and the client's heartbeat reads `window`.
describe("the realtime socket", () => {
  globalThis.window ??= globalThis;
  let owner, member, outsider, team;
  const sockets = [];

  const open = async (session) => {
    const socket = production.createSocket(pair.production.scheme === "https", false);
    const heard = { messages: [], notifications: [], presences: [] };
    socket.onchannelmessage = (message) => heard.messages.push(message);
    socket.onnotification = (notification) => heard.notifications.push(notification);
    socket.onchannelpresence = (event) => heard.presences.push(event);
    await socket.connect(session, true);
    sockets.push(socket);
    return { socket, heard };
  };
  // Half a minute by the clock, not a count of tries: a loaded machine may take long over each one.
  const until = async (check) => {
    const giveUp = performance.now() + 30000;
    while (!check() && performance.now() < giveUp) await new Promise((resolve) => setTimeout(resolve, 10));
    assert.ok(check(), "what was waited for never came");
  };

  before(async () => {
    owner = await production.authenticateDevice(newDevice(), true);
    member = await production.authenticateDevice(newDevice(), true);
    outsider = await production.authenticateDevice(newDevice(), true);
    team = (await production.rpc(owner, "GroupCreationWithValues", {
      metadata: { score: 0, min_level: 0 }, user_id: owner.user_id, name: "Socket team", lang: "ITALIAN",
      description: "", avatar_url: "2", open: false, maxMemberCount: 50,
    })).payload.id;
  });
  after(() => sockets.forEach((socket) => socket.disconnect(false)));

  test("a bad token is refused at the upgrade", async () => {
    // fetch() won't send an upgrade, so by hand.
    const answer = await new Promise((resolve, reject) => {
      const request = httpRequest({
        host: pair.production.host, port: pair.production.port, path: "/ws?lang=en&status=true&token=nonsense",
        headers: { Connection: "Upgrade", Upgrade: "websocket", "Sec-WebSocket-Version": "13", "Sec-WebSocket-Key": "dGhlIHNhbXBsZSBub25jZQ==" },
      });
      request.on("response", (response) => {
        let body = "";
        response.on("data", (chunk) => (body += chunk));
        response.on("end", () => resolve([response.statusCode, body]));
      });
      request.on("error", reject);
      request.end();
    });
    assert.deepEqual(answer, [401, "Missing or invalid token"]);
  });

  test("notifications come without a channel: the request to join, then the welcome", async () => {
    const admin = await open(owner);
    const candidate = await open(member);
    await production.joinGroup(member, team);
    await until(() => admin.heard.notifications.length === 1);
    const request = admin.heard.notifications[0];
    assert.deepEqual([request.code, request.sender_id, request.content.group_id], [-5, member.user_id, team]);
    assert.equal(request.subject, `User ${member.username} wants to join your group`);

    await production.addGroupUsers(owner, team, [member.user_id]);
    await until(() => candidate.heard.notifications.length === 1);
    const welcome = candidate.heard.notifications[0];
    assert.deepEqual([welcome.code, welcome.sender_id, welcome.content.name], [-4, owner.user_id, "Socket team"]);
  });

  test("a team's chat: joined, written, updated and removed by its sender only, in order, and kept", async () => {
    const admin = await open(owner);
    const teammate = await open(member);
    const channel = await admin.socket.joinChat(team, 3, true, false);
    assert.equal(channel.id, `3.${team}..`);
    const joined = await teammate.socket.joinChat(team, 3, true, false);
    assert.deepEqual(joined.presences.map((p) => p.user_id), [owner.user_id]);
    await until(() => admin.heard.presences.length === 1);

    const acks = [];
    for (const n of [1, 2, 3]) acks.push(await admin.socket.writeChatMessage(channel.id, { ask: n }));
    await until(() => teammate.heard.messages.length === 3);
    assert.deepEqual(teammate.heard.messages.map((m) => [m.content.ask, m.sender_id, m.code]), [[1, owner.user_id, 0], [2, owner.user_id, 0], [3, owner.user_id, 0]]);
    assert.deepEqual(acks.map((a) => a.code ?? 0), [0, 0, 0]);

    const updated = await admin.socket.updateChatMessage(channel.id, acks[0].message_id, { ask: 10 });
    assert.equal(updated.code, 1);
    const foreign = await teammate.socket.updateChatMessage(channel.id, acks[1].message_id, { ask: 0 }).then(() => null, (error) => error);
    assert.deepEqual([foreign.code, foreign.message], [3, "Could not find message to update in channel history"]);
    assert.equal((await admin.socket.removeChatMessage(channel.id, acks[1].message_id)).code, 2);
    await until(() => teammate.heard.messages.length === 5);

    const history = await production.listChannelMessages(member, channel.id, 10, true);
    // Oldest first, the server's own "added" among the chat.
    assert.deepEqual(history.messages.map((m) => [m.code, m.content.ask]), [[4, undefined], [0, 10], [0, 3]]);
    const refused = await rejection(production.listChannelMessages(outsider, channel.id, 10, true));
    assert.deepEqual([refused.status, refused.body.message], [400, "Group not found."]);
  });

  test("the server's own group events reach the channel, with the affected user as sender", async () => {
    const admin = await open(owner);
    await admin.socket.joinChat(team, 3, true, false);
    await production.promoteGroupUsers(owner, team, [member.user_id]);
    await production.kickGroupUsers(owner, team, [member.user_id]);
    await until(() => admin.heard.messages.length === 2);
    assert.deepEqual(admin.heard.messages.map((m) => [m.code, m.sender_id]), [[7, member.user_id], [6, member.user_id]]);
  });

  test("refusals keep the socket; an outsider can't join a team's channel", async () => {
    const stranger = await open(outsider);
    const refused = await stranger.socket.joinChat(team, 3, true, false).then(() => null, (error) => error);
    assert.deepEqual([refused.code, refused.message], [3, "Group not found: Invalid channel target"]);
    const unjoined = await stranger.socket.writeChatMessage(`3.${team}..`, { x: 1 }).then(() => null, (error) => error);
    assert.equal(unjoined.code, 3);
    const room = await stranger.socket.joinChat("lobby", 1, false, false);
    assert.equal(room.id, "2...lobby");
    await stranger.socket.leaveChat(room.id);
  });

  test("a function the socket does not serve is refused as one the server lacks, and the socket stays", async () => {
    const caller = await open(outsider);
    const refused = await caller.socket.rpc("GroupSearching", "%a%").then(() => null, (error) => error);
    assert.deepEqual([refused.code, refused.message], [6, "RPC function not found"]);
    const room = await caller.socket.joinChat("after-rpc", 1, false, false);
    assert.equal(room.id, "2...after-rpc");
  });

  test("the protocol's other requests, which the game never makes, are refused and the socket stays", async () => {
    const caller = await open(outsider);
    const refused = await caller.socket.followUsers([owner.user_id]).then(() => null, (error) => error);
    assert.equal(refused.code, 3);
    const match = await caller.socket.createMatch().then(() => null, (error) => error);
    assert.equal(match.code, 3);
    const room = await caller.socket.joinChat("after-follow", 1, false, false);
    assert.equal(room.id, "2...after-follow");
  });

  test("a deleted team's channel tells those in it that all have left, and takes no more messages", async () => {
    const doomed = (await production.rpc(owner, "GroupCreationWithValues", {
      metadata: { score: 0, min_level: 0 }, user_id: owner.user_id, name: "Doomed team", lang: "ITALIAN",
      description: "", avatar_url: "2", open: true, maxMemberCount: 50,
    })).payload.id;
    await production.joinGroup(outsider, doomed);
    const admin = await open(owner);
    const teammate = await open(outsider);
    const channel = await admin.socket.joinChat(doomed, 3, true, false);
    await teammate.socket.joinChat(doomed, 3, true, false);
    await until(() => admin.heard.presences.length === 1);

    assert.equal(await production.deleteGroup(owner, doomed), true);
    await until(() => teammate.heard.presences.length === 1);
    const gone = teammate.heard.presences[0];
    assert.equal(gone.channel_id, channel.id);
    assert.deepEqual(gone.leaves.map((p) => p.user_id).sort(), [owner.user_id, outsider.user_id].sort());
    const refused = await teammate.socket.writeChatMessage(channel.id, { x: 1 }).then(() => null, (error) => error);
    assert.deepEqual([refused.code, refused.message], [3, "Must join channel before sending messages"]);
    const rejoined = await teammate.socket.joinChat(doomed, 3, true, false).then(() => null, (error) => error);
    assert.equal(rejoined.code, 3);
    assert.equal(admin.heard.messages.length, 0);
  });
});

describe("deadlines", () => {
  test("an idle connection is let go, and a socket that the client keeps alive is not", async () => {
    globalThis.window ??= globalThis;
    const short = await startStandIns({ "standIns.idleSeconds": 1, "standIns.requestSeconds": 1 });
    const half = short.pair.production;
    try {
      const client = short.clientFor(half);
      const socket = client.createSocket(false, false);
      await socket.connect(await client.authenticateDevice(newDevice(), true), true);
      // Bounded by the clock: a connection still held after five seconds was never let go.
      const idle = connect(half.port, half.host);
      const ended = await new Promise((resolve) => {
        const giveUp = setTimeout(() => resolve(false), 5000);
        idle.on("close", () => resolve(true) || clearTimeout(giveUp));
        idle.on("error", () => {});
      });
      idle.destroy();
      assert.ok(ended, "an idle connection was held");
      await new Promise((resolve) => setTimeout(resolve, 1500));
      const room = await socket.joinChat("deadlines", 1, false, false);
      const ack = await socket.writeChatMessage(room.id, { still: "here" });
      assert.equal(ack.channel_id, room.id);
      socket.disconnect(false);
    } finally {
      short.stop();
    }
  });
});
